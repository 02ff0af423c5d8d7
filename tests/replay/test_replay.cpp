// Golden replays: scripted games with fixed seeds through the real main loop on the headless
// kit, every frame's screen and calls compared with tests/replay/golden/. Between them the
// cases reach every scene and path a player takes; each case also checks that it still does,
// so a re-recording that lost a path fails too.
#include <string>

#include "game/actor.h"
#include "game/options.h"
#include "game/play_state.h"
#include "game/ship_select.h"
#include "game/title.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/name_entry.h"
#include "tests/replay/replay_trace.h"
#include "tests/support/bot.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kPlayFrameLimit = 40000;  // a whole game takes about 10000

class ReplayTest : public GameTest {
 protected:
  // The golden file is named for the test case.
  void BeginReplay(int answer, unsigned int ticks) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    TestSetMessageBoxAnswer(answer);
    TestSetTickCount(ticks);
    ResetBot();
    std::string message;
    ASSERT_TRUE(trace_.Begin(name, &message)) << message;
    ASSERT_EQ(Start(), 0);
    ASSERT_TRUE(trace_.CaptureStart()) << trace_.Message();
  }
  void EndReplay() { ASSERT_TRUE(trace_.Finish()) << trace_.Message(); }

  // One pass of the loop with the keys as they are now.
  void Pass() {
    const int ran = scene;
    ASSERT_EQ(RunFrames(1), 1) << "the main loop ended at frame " << trace_.Frames();
    ASSERT_TRUE(trace_.Capture(ran)) << trace_.Message();
  }
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    Pass();
  }
  void Wait(int frames) {
    for (int i = 0; i < frames && !HasFatalFailure(); i++) Frame({});
  }
  // A new press: one frame down, one frame up.
  void Press(int key) {
    Frame({key});
    Frame({});
  }
  void Hold(int key, int frames) {
    for (int i = 0; i < frames && !HasFatalFailure(); i++) Frame({key});
    Frame({});
  }
  void FrameWithEveryNameKey() {
    Frame({kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyZ, kKeySpace, kKeyX, kKeyEnter});
  }
  // Idle frames until the scene is `wanted`, at most `limit`.
  void WaitFor(int wanted, int limit) {
    for (int i = 0; i < limit && scene != wanted && !HasFatalFailure(); i++) Frame({});
    ASSERT_EQ(scene, wanted) << "after " << limit << " frames";
  }
  // The last pass: Esc ends the loop before it draws.
  void QuitWithEsc() {
    HoldKeys({kKeyEscape});
    ASSERT_EQ(RunFrames(1), 0);
  }

  // Title (cursor on the first item) -> ship select -> two confirmations -> fade -> sortie -> play.
  void StartSortie(int ship) {
    ASSERT_EQ(titleCursor, 0);
    Frame({kKeyZ});  // chooses the first item; held on, the press counts in the ship select
    ASSERT_EQ(scene, kSceneShipSelect);
    Press(kKeyZ);
    if (ship == 1) {
      Press(kKeyDown);
      Press(kKeyUp);
      Press(kKeyRight);
    }
    Press(kKeyZ);
    WaitFor(kSceneSortie, 400);
    WaitFor(kScenePlay, 400);
    ASSERT_EQ(shipType, ship);
  }

  // What the play frames reached, for the checks that the script still covers its paths.
  struct Reached {
    bool weapon[3] = {false, false, false};
    int bombsDropped = 0;
    int livesLost = 0;
    int missilesSeen[3] = {0, 0, 0};
  };
  void Watch(Reached* r, int livesBefore, int bombingBefore) {
    r->weapon[weapon] = true;
    if (lives < livesBefore) r->livesLost++;
    if (bombing && !bombingBefore) r->bombsDropped++;
    for (const Actor& m : missiles)
      if (m.flag == 1) r->missilesSeen[weapon]++;
  }

  // The bot plays from the sortie through both stages and their results into the name entry,
  // every name-entry key held as it opens.
  void PlayBothStages(Reached* reached) {
    int resultsSeen = 0;
    for (int frames = 0; frames < kPlayFrameLimit && scene != kSceneNameEntry && scene != kSceneGameOver;
         frames++) {
      const int livesBefore = lives, bombingBefore = bombing, sceneBefore = scene;
      if (scene == kScenePlay) {
        HoldBotKeys();
        Pass();
      } else if (resultsSeen == 2) {
        FrameWithEveryNameKey();  // held into the name entry, where they must wait for a new press
      } else {
        Frame({});
      }
      if (HasFatalFailure()) return;
      if (scene == kSceneResults && sceneBefore == kScenePlay) resultsSeen++;
      if (sceneBefore == kScenePlay) Watch(reached, livesBefore, bombingBefore);
    }
    ASSERT_EQ(scene, kSceneNameEntry);
    ASSERT_EQ(resultsSeen, 2);
    FrameWithEveryNameKey();
    ASSERT_EQ(nameLength, 0);
    ASSERT_EQ(letterRow, 0);
    ASSERT_EQ(letterColumn, 0);
  }

  ReplayTrace trace_;
};

// Full screen; the title's cursor both ways with wrap and repeat; every options row with its
// values, tests and comments, the score reset and a difficulty confirmed; the ship select's
// switches, its fade left with X; the idle ranking; and the title's quit item.
TEST_F(ReplayTest, MenusInFullScreen) {
  BeginReplay(kMessageBoxYes, 4242);
  if (HasFatalFailure()) return;
  ASSERT_EQ(TestScreenWidth(), 640);
  Wait(2);
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyDown);  // wraps to the first item
  Press(kKeyUp);    // wraps to the last
  Hold(kKeyUp, 41);  // a new press and repeats on held frames 35 and 40
  ASSERT_EQ(titleCursor, 2);
  Press(kKeyUp);
  ASSERT_EQ(titleCursor, 1);
  // Into the options with every arrow held: there they act only once held past the repeat
  // time, counted from the first frame in the options (up and down, left and right cancel).
  Frame({kKeyZ, kKeyUp, kKeyDown, kKeyLeft, kKeyRight});
  ASSERT_EQ(scene, kSceneOptions);
  ASSERT_EQ(titleCursor, 1);
  for (int i = 0; i < 40; i++) Frame({kKeyUp, kKeyDown, kKeyLeft, kKeyRight});
  Frame({});
  ASSERT_EQ(optionCursor, 0);
  ASSERT_EQ(bgmIndex, 0);

  // Music test: values both ways with wrap and repeat, three pieces played.
  Press(kKeyRight);
  Press(kKeyZ);
  Press(kKeyLeft);
  Press(kKeyLeft);
  Press(kKeyZ);
  Hold(kKeyRight, 36);
  Press(kKeyZ);
  Wait(190);  // the comment times out
  // Sound test.
  Press(kKeyDown);
  for (int i = 0; i < 3; i++) Press(kKeyRight);
  Press(kKeyZ);
  Press(kKeyLeft);
  Press(kKeyZ);
  for (int i = 0; i < 3; i++) Press(kKeyLeft);
  Press(kKeyZ);
  Wait(185);
  // Score reset.
  Press(kKeyDown);
  Press(kKeyZ);
  // Difficulty: two steps, confirmed, the hint times out, then a step left unconfirmed.
  Press(kKeyDown);
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyZ);
  ASSERT_EQ(difficulty, 1);
  Wait(65);
  Press(kKeyLeft);
  Wait(10);
  // The cursor: held down past the repeat, then up over the top to the way back.
  Hold(kKeyDown, 41);
  ASSERT_EQ(optionCursor, 1);
  Press(kKeyUp);
  Press(kKeyUp);
  ASSERT_EQ(optionCursor, 4);
  Press(kKeyZ);
  ASSERT_EQ(scene, kSceneTitle);
  ASSERT_EQ(difficulty, 1);

  // Ship select: the switch by every arrow, back with X; again, and X during the fade.
  Press(kKeyUp);
  ASSERT_EQ(titleCursor, 0);
  Press(kKeyZ);
  ASSERT_EQ(scene, kSceneShipSelect);
  Press(kKeyRight);
  Press(kKeyLeft);
  Press(kKeyDown);
  Press(kKeyUp);
  Press(kKeyDown);
  Press(kKeyX);
  ASSERT_EQ(scene, kSceneTitle);
  Press(kKeyZ);
  Press(kKeyZ);
  Press(kKeyDown);
  Press(kKeyZ);
  Wait(40);
  ASSERT_EQ(selectConfirmCount, 2);
  Press(kKeyX);
  ASSERT_EQ(scene, kSceneTitle);

  // The idle ranking and back.
  WaitFor(kSceneRanking, 430);
  WaitFor(kSceneTitle, 610);
  Wait(5);

  // Quit: the kit ends in mid-frame and the loop stops at its next check.
  Press(kKeyDown);
  Press(kKeyDown);
  ASSERT_EQ(titleCursor, 2);
  Frame({kKeyZ});
  ASSERT_TRUE(TestKitEnded());
  ASSERT_EQ(RunFrames(1), 0);
  EndReplay();
}

// A whole game won on Normal with the first ship: options on the way, both stages with items,
// missiles and bombs, deaths and respawns, both bosses to their deaths and the results, then the
// name entry with letters, deletes and both confirming keys, its ranking and the title.
TEST_F(ReplayTest, WholeGameWon) {
  BeginReplay(kMessageBoxNo, 12345);
  if (HasFatalFailure()) return;
  Frame({});
  Press(kKeyDown);
  Press(kKeyZ);
  for (int i = 0; i < 3; i++) Press(kKeyDown);
  Press(kKeyLeft);
  Press(kKeyZ);
  Press(kKeyDown);
  Press(kKeyZ);
  ASSERT_EQ(scene, kSceneTitle);
  ASSERT_EQ(difficulty, 1);
  Press(kKeyUp);
  StartSortie(0);
  if (HasFatalFailure()) return;

  Reached reached;
  PlayBothStages(&reached);
  if (HasFatalFailure()) return;
  EXPECT_GT(reached.livesLost, 0);
  EXPECT_GT(reached.bombsDropped, 0);
  EXPECT_GT(reached.missilesSeen[1], 0) << "no homing missiles flew";
  EXPECT_GT(reached.missilesSeen[2], 0) << "no accelerating missiles flew";

  // Name entry: the edges of the grid hold, letters by Z and Space, deletes (one too many).
  Wait(3);
  Press(kKeyLeft);
  Press(kKeyUp);
  Press(kKeyRight);
  Press(kKeyRight);
  Press(kKeyZ);
  Press(kKeyDown);
  Press(kKeySpace);
  ASSERT_STREQ(nameBuffer, "CL");
  Press(kKeyX);
  Press(kKeyX);
  Press(kKeyX);
  ASSERT_EQ(nameLength, 0);
  Press(kKeyDown);
  Press(kKeyDown);
  for (int i = 0; i < 7; i++) Press(kKeyRight);
  Press(kKeyZ);
  Press(kKeyUp);
  Press(kKeyLeft);
  Press(kKeySpace);
  Press(kKeyUp);
  Press(kKeyZ);
  Press(kKeyZ);  // a fourth letter is not taken
  ASSERT_STREQ(nameBuffer, ".QH");
  Wait(10);
  Press(kKeyEnter);
  ASSERT_EQ(nameCommitted, 1);
  WaitFor(kSceneTitle, 620);
  Wait(5);
  QuitWithEsc();
  EndReplay();
}

// A careless game with the second ship on Hard: the high-score table of the file shown idle,
// the score reset, pause by every key, a bomb, deaths and respawns to the game over, its way
// back to the title, where the idle ranking now shows the reset table.
TEST_F(ReplayTest, GameOver) {
  std::string table;
  for (int i = 0; i < 10; i++) table += "Q" + std::to_string(i) + "\n" + std::to_string(90000 - 7000 * i) + "\n";
  WriteFileText("data/score.dat", table);
  BeginReplay(kMessageBoxNo, 777);
  if (HasFatalFailure()) return;
  WaitFor(kSceneRanking, 430);
  WaitFor(kSceneTitle, 610);
  Press(kKeyDown);
  Press(kKeyZ);
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyZ);  // the score reset
  Press(kKeyDown);
  Press(kKeyDown);
  Press(kKeyZ);
  ASSERT_EQ(scene, kSceneTitle);
  ASSERT_EQ(difficulty, 2);
  Press(kKeyUp);
  StartSortie(1);
  if (HasFatalFailure()) return;

  Reached reached;
  const int pauseKeys[4] = {kKeyP, kKeyS, kKeyQ, kKeyP};
  int frames = 0;
  for (; frames < kPlayFrameLimit && scene == kScenePlay; frames++) {
    const int livesBefore = lives, bombingBefore = bombing;
    HoldBotKeys(false);
    // Pause and go on by each key in turn; a bomb now and then.
    if (frames >= 120 && frames < 280 && frames % 40 == 0) TestSetKey(pauseKeys[(frames - 120) / 40], true);
    if (frames % 400 == 300) TestSetKey(kKeyX, true);
    Pass();
    if (HasFatalFailure()) return;
    Watch(&reached, livesBefore, bombingBefore);
  }
  ASSERT_EQ(scene, kSceneGameOver);
  EXPECT_GE(reached.livesLost, 2);
  EXPECT_GT(reached.bombsDropped, 0);

  Wait(60);
  Press(kKeyZ);
  ASSERT_EQ(scene, kSceneTitle);
  ASSERT_EQ(difficulty, 2);
  WaitFor(kSceneRanking, 430);
  WaitFor(kSceneTitle, 610);
  QuitWithEsc();
  EndReplay();
}

// A whole game won on Easy with the second ship, the name taken with the first letter thrice.
TEST_F(ReplayTest, EasyGameWithTheSecondShip) {
  BeginReplay(kMessageBoxNo, 2026);
  if (HasFatalFailure()) return;
  Frame({});
  Press(kKeyDown);
  Press(kKeyZ);
  for (int i = 0; i < 3; i++) Press(kKeyDown);
  Press(kKeyRight);
  Press(kKeyZ);
  Press(kKeyDown);
  Press(kKeyZ);
  ASSERT_EQ(difficulty, 0);
  Press(kKeyUp);
  StartSortie(1);
  if (HasFatalFailure()) return;
  Reached reached;
  PlayBothStages(&reached);
  if (HasFatalFailure()) return;
  Wait(1);
  for (int i = 0; i < 3; i++) Press(kKeyZ);
  Press(kKeyEnter);
  ASSERT_STREQ(nameBuffer, "AAA");
  WaitFor(kSceneTitle, 620);
  QuitWithEsc();
  EndReplay();
}

}  // namespace
