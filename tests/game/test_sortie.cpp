// The sortie, whole frames through the main loop.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

namespace {

class SortieTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    HoldKeys({});
  }
};

}  // namespace

TEST_F(SortieTest, LastsNinetyFramesAndStartsPlayWithTheStageMusicCleared) {
  shipType = 1;
  stageMusicStarted = 1;
  scene = kSceneSortie;
  for (int frame = 1; frame <= 90; frame++) {
    ASSERT_EQ(scene, kSceneSortie) << frame;
    ASSERT_EQ(RunFrames(1), 1);
    EXPECT_EQ(sortieX, 104) << frame;
    int expectedY = frame <= 64 ? 256 : 256 - 10 * (frame - 64);
    EXPECT_EQ(sortieY, expectedY) << frame;
    EXPECT_EQ(sortieScroll, 320 - 5 * frame);
    if (frame < 90) {
      EXPECT_EQ(stageMusicStarted, 1) << frame;
    }
  }
  EXPECT_EQ(sortieY, -4);
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_EQ(stageMusicStarted, 0);
}

TEST_F(SortieTest, WindowAboveThePictureStaysBlack) {
  // A plain picture of the playfield's size makes the window's placement readable.
  std::filesystem::remove("data/syutugeki.png");
  SetRenderTarget(kBackScreen);
  ClearTarget();
  DrawRect(0, 0, 240, 320, MakeColor(0, 0, 200), 1);
  ASSERT_TRUE(TestSavePng(kBackScreen, "data/syutugeki.png"));
  LoadStage(0);
  scene = kSceneSortie;
  RunFrames(70);  // window top at row -30
  ASSERT_EQ(sortieScroll, -30);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 30), 0);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 30, 240, 190), 240 * 160);
}
