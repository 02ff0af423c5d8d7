// The game over, whole frames through the main loop.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/game_over.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

namespace {

// Drives the game over scene with scripted keys, one main-loop frame per Step, then checks the
// globals and the log of kit calls. SetUp starts the game and lets go of the keys. The tests enter
// the scene by assigning scene directly, so it takes a further Step before the scene code runs.
class GameOverTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    HoldKeys({});
  }
  void Step(std::initializer_list<int> keys) {
    HoldKeys(keys);
    ASSERT_EQ(RunFrames(1), 1);
  }
  // Counts over the whole call log, which the music test does not clear between its two game
  // overs: hence 1, then 2.
  int GameOverPlays() {
    int n = 0;
    for (const KitCall& c : TestCallsOf("PlayMusicFile")) {
      if (c.path == "./data/gameover.mp3") {
        EXPECT_EQ(c.playType, kPlayOnce);
        n++;
      }
    }
    return n;
  }
};

}  // namespace

TEST_F(GameOverTest, HeldConfirmDoesNothingUntilPressedAgainThenANewGameBegins) {
  EXPECT_EQ(gameOverConfirmWasDown, 1);
  score = 4321;
  difficulty = 0;
  stage = 2;
  scene = kSceneGameOver;
  for (int i = 0; i < 5; i++) Step({kKeyZ});
  EXPECT_EQ(scene, kSceneGameOver);
  Step({});
  Step({kKeySpace});
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(gameOverMusicStarted, 0);
  EXPECT_EQ(TestCallsOf("StopMusicFile").size(), 1u);

  // The leaving frame saved the key as down: held into the next game over, it does nothing.
  scene = kSceneGameOver;
  Step({kKeySpace});
  // Z joins while Space stays down. The two keys count as one confirm, so this is no new press.
  Step({kKeyZ, kKeySpace});
  EXPECT_EQ(scene, kSceneGameOver);
}

TEST_F(GameOverTest, MusicStartsOnceOnEveryGameOver) {
  scene = kSceneGameOver;
  for (int i = 0; i < 10; i++) Step({});
  EXPECT_EQ(GameOverPlays(), 1);
  Step({kKeyZ});
  ASSERT_EQ(scene, kSceneTitle);
  Step({});
  scene = kSceneGameOver;
  for (int i = 0; i < 10; i++) Step({});
  EXPECT_EQ(GameOverPlays(), 2);
}
