// The sortie, whole frames through the main loop.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/play_state.h"
#include "game/sortie.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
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

// The ship waits at 256 for 64 frames and then climbs 10 a frame: 256 - 10 * 26 = -4 at frame 90.
// That same frame changes the scene and clears the music flag, which must stay set until then.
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
  // Loads the pictures again so that the one just saved is used. The scene is set afterwards, so
  // the reload cannot override it.
  LoadStage(0);
  scene = kSceneSortie;
  RunFrames(70);  // window top at row -30
  ASSERT_EQ(sortieScroll, -30);
  // With the window top at -30, the picture's first row lands on screen row 30. The ship is at 256
  // - 60 = 196 by now, below the 160 rows counted next.
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 30), 0);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 30, 240, 190), 240 * 160);
}

// Calls the sortie directly, without the main loop, so each test sets the images and positions
// itself.
class SortieDrawTest : public PlayTest {};

// The tags 1 and 2 tell which image a pixel came from. The scroll moves before drawing, so the
// first frame shows source row 315 at the top. Four frames are well within the 64 in which the
// ship stands still, so its probes can stay fixed.
TEST_F(SortieDrawTest, WindowShipFrameAndFlameComeFromTheirSourceRectangles) {
  sortieImage = LoadCodedImage(WorkDir() + "/sortie.bmp", 240, 400, 1);
  playerImage = LoadCodedImage(WorkDir() + "/chara.bmp", 96, 288, 2);
  shipType = 1;
  sortieX = 104;
  sortieY = 256;
  sortieScroll = 320;
  flameFrame = 0;
  for (int frame = 1; frame <= 4; frame++) {
    Clear();
    RunSortie();
    Probe window = At(0, 10);
    EXPECT_EQ(window.tag, 1) << frame;
    EXPECT_EQ(window.y, 320 - 5 * frame + 10) << frame;
    // The level frame of ship 1, whatever the flame does.
    Probe ship = At(104 + 16, 256 + 10);
    EXPECT_EQ(ship.tag, 2) << frame;
    EXPECT_EQ(ship.x, 64 + 16) << frame;
    EXPECT_EQ(ship.y, 128 + 10) << frame;
    // The flame under it steps through its three frames.
    Probe flame = At(104 + 8 + 8, 256 + 26 + 10);
    EXPECT_EQ(flame.tag, 2) << frame;
    EXPECT_EQ(flame.x, 16 * (frame % 3) + 8) << frame;
    EXPECT_EQ(flame.y, 64 + 10) << frame;
  }
}
