// Start-up and the main loop on the headless kit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/support/test_env.h"

namespace {

// What the screen showed when the loader made its first load.
int loadingLitPixels = -1;
int loadingWhitePixels = 0;
int loadingDrawTarget = 0;
int presentsBeforeLoad = -1;

void RecordFirstLoad(const char*) {
  if (loadingLitPixels >= 0) return;
  loadingLitPixels = TestCountLitPixels(kVisibleScreen, 0, 0, 240, 16);
  for (int y = 0; y < 16; y++) {
    for (int x = 0; x < 240; x++) loadingWhitePixels += TestGetPixel(kVisibleScreen, x, y) == 0xFFFFFFu;
  }
  loadingDrawTarget = TestDrawTarget();
  presentsBeforeLoad = TestPresentCount();
}

class MainLoopTest : public GameTest {
 protected:
  void TearDown() override {
    TestSetLoadHook(nullptr);
    GameTest::TearDown();
  }
};

}  // namespace

TEST_F(MainLoopTest, LoadingTextShowsOnTheVisibleScreenBeforeTheFirstLoad) {
  TestSetLoadHook(RecordFirstLoad);
  ASSERT_EQ(Start(), 0);
  EXPECT_GT(loadingLitPixels, 0);
  EXPECT_GT(loadingWhitePixels, 0) << "the loading text is white";
  EXPECT_EQ(loadingDrawTarget, kVisibleScreen);
  EXPECT_EQ(presentsBeforeLoad, 0);
  // The new-game reset left the title as the first scene.
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(difficulty, 2);
}

TEST_F(MainLoopTest, FirstPassDrawsOnTheVisibleScreenLaterPassesOnTheBack) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(TestDrawTarget(), kVisibleScreen);
  // The game over draws only its text, so the screens show where it went.
  scene = kSceneGameOver;
  ASSERT_EQ(RunFrames(1), 1);
  EXPECT_EQ(TestPresentCount(), 1);
  EXPECT_EQ(TestDrawTarget(), kBackScreen);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 320), 0) << "first pass drew on the back screen";
  ASSERT_EQ(RunFrames(1), 1);
  EXPECT_EQ(TestPresentCount(), 2);
  EXPECT_EQ(TestDrawTarget(), kBackScreen);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 50, 120, 240, 140), 0);
  EXPECT_GT(TestCountLitPixels(kVisibleScreen, 50, 120, 240, 140), 0);
}

TEST_F(MainLoopTest, ExitCodes) {
  HoldKeys({kKeyEscape});
  EXPECT_EQ(WinMain(), 0);
  EXPECT_TRUE(TestKitEnded());
  EXPECT_EQ(TestPresentCount(), 0);
}

TEST_F(MainLoopTest, RandomGeneratorIsSeededFromTheTickCount) {
  TestSetTickCount(777);
  ASSERT_EQ(Start(), 0);
  int got[3] = {rand(), rand(), rand()};
  srand(777);
  for (int v : got) EXPECT_EQ(v, rand());
}

TEST_F(MainLoopTest, FailedKitStartReturnsMinusOneWithoutDrawingOrEnding) {
  TestSetStartFails(true);
  EXPECT_EQ(WinMain(), -1);
  EXPECT_TRUE(TestCallsOf("LoadImageFile").empty());
  EXPECT_TRUE(TestCallsOf("EndKit").empty());
  EXPECT_EQ(TestPresentCount(), 0);
}

// One start per test process, so each answer gets its own test.
class ScreenModeTest : public MainLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenModeTest, StartupQuestionChoosesTheScreenMode) {
  const bool yes = GetParam() == kMessageBoxYes;
  TestSetMessageBoxAnswer(GetParam());
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(fullScreen, yes ? 1 : 0);
  EXPECT_EQ(TestScreenWidth(), yes ? 640 : 240);
  EXPECT_EQ(TestScreenHeight(), yes ? 480 : 320);
  std::vector<KitCall> box = TestCallsOf("MessageBoxA");
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].path, "フルスクリーンにしますか？");
  // The playfield is at the top-left in both modes; in full screen the rest stays black,
  // even where a scene draws past it (the ranking's odd lines start at x 240).
  scene = kSceneRanking;
  RunFrames(3);
  EXPECT_GT(TestCountLitPixels(kVisibleScreen, 0, 0, 240, 320), 0);
  if (yes) {
    EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 240, 0, 640, 480), 0);
    EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 320, 640, 480), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ScreenModeTest, ::testing::Values(kMessageBoxYes, kMessageBoxNo));

TEST_F(MainLoopTest, EscEndsTheLoopFromEveryScene) {
  ASSERT_EQ(Start(), 0);
  for (int s = 0; s <= 8; s++) {
    scene = s;
    HoldKeys({kKeyEscape});
    int presents = TestPresentCount();
    EXPECT_EQ(RunFrames(1), 0) << "scene " << s;
    EXPECT_EQ(TestPresentCount(), presents) << "scene " << s;
    EXPECT_EQ(scene, s);
  }
}

TEST_F(MainLoopTest, EndedKitEndsTheLoopAtTheNextPass) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(RunFrames(2), 2);
  EndKit();
  EXPECT_EQ(RunFrames(1), 0);
}

TEST_F(MainLoopTest, SceneChangeFinishesItsFrameAndTheNewSceneRunsNextPass) {
  ASSERT_EQ(Start(), 0);
  scene = kSceneGameOver;
  HoldKeys({});
  RunFrames(2);
  score = 777;
  HoldKeys({kKeyZ});
  ASSERT_EQ(RunFrames(1), 1);
  // The game-over frame ran to its end: it reset the game and saved Z as down; the title
  // did not run in that pass, so only the game-over text is on the presented frame.
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(gameOverConfirmWasDown, 1);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 50, 120, 240, 140), 0);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 120), 0);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 140, 240, 320), 0);
  // The next pass is the title's.
  RunFrames(1);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 140, 240, 320), 0);
}

TEST_F(MainLoopTest, RankingReturnsToTheTitleWhenItsShowingEnds) {
  ASSERT_EQ(Start(), 0);
  scene = kSceneRanking;
  int passes = 0;
  while (scene == kSceneRanking && passes < 1000) {
    RunFrames(1);
    passes++;
  }
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(passes, 601);
}

namespace {

// Pure red pixels where the pause caption stands.
int CaptionRedPixels() {
  int n = 0;
  for (int y = 160; y < 176; y++) {
    for (int x = 30; x < 80; x++) n += TestGetPixel(kBackScreen, x, y) == 0xFF0000u;
  }
  return n;
}

}  // namespace

TEST_F(MainLoopTest, PauseCaptionOnlyInPlayAndOnlyWhilePaused) {
  ASSERT_EQ(Start(), 0);
  struct Case {
    int scene;
    int paused;
    bool caption;
  } cases[] = {
      {kScenePlay, 1, true},         {kScenePlay, 0, false},    {kSceneGameOver, 1, false},
      {kSceneResults, 1, false},     {kSceneSortie, 1, false},  {kScenePlay, 1, true},
  };
  RunFrames(1);  // the first pass draws on the visible screen
  for (const Case& c : cases) {
    scene = c.scene;
    paused = c.paused;
    RunFrames(1);
    EXPECT_EQ(CaptionRedPixels() > 0, c.caption) << "scene " << c.scene << " paused " << c.paused;
  }
}

TEST_F(MainLoopTest, PlayFrameThatLosesTheLastLifeStillDrawsItsCounters) {
  ASSERT_EQ(Start(), 0);
  RunFrames(1);
  LoadStage(1);  // straight into play
  ASSERT_EQ(scene, kScenePlay);
  RunFrames(2);
  // The death sequence's last frame with no life left.
  lives = 0;
  playerHit = 1;
  deathTimer = 60;
  RunFrames(1);
  EXPECT_EQ(scene, kSceneGameOver);
  // The score counter follows the death routine in the frame; the game over has not run yet.
  EXPECT_GT(TestCountLitPixels(kBackScreen, 70, 0, 240, 16), 0);
  std::vector<KitCall> plays = TestCallsOf("PlayMusicFile");
  for (const KitCall& c : plays) EXPECT_NE(c.path, "./data/gameover.mp3");
  RunFrames(1);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 70, 0, 240, 16), 0);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 50, 120, 240, 140), 0);
}

class SceneTableTest : public PlayTest {};

TEST_F(SceneTableTest, ResultsSceneDrawsTheShipUnderTheTally) {
  playerImage = LoadCodedImage(WorkDir() + "/chara.bmp", 256, 288, 2);
  // At rest, so the tally draws its layer at once.
  playerX = 192;
  playerY = 256;
  stageClear = 1;
  scrollX = 0;
  invulnerable = 0;
  playerHit = 0;
  scene = kSceneResults;
  overlayImage = -1;
  Clear();
  RunScene();
  EXPECT_EQ(At(208, 266).tag, 2) << "the ship stays on the results screen";
  uint32_t shipOnly = PixelAt(208, 266);
  // The half-opaque layer of the results lies over the ship, not under it.
  overlayImage = LoadCodedImage(WorkDir() + "/back2.bmp", 240, 320, 1);
  Clear();
  RunScene();
  EXPECT_NE(PixelAt(208, 266), shipOnly);
  EXPECT_FALSE(IsHalfOf(PixelAt(208, 266), CodedColor(1, 208, 266)));
}
