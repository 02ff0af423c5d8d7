// The title menu: cursor and key repeat, the three items, and the idle time-out to the ranking.
#include <vector>

#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/title.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/ranking_display.h"
#include "tests/game/play_probe.h"
#include "tests/support/test_env.h"

namespace {

// Starts the whole game at the title, so the tests drive it by held keys and frames rather than by
// calling the title code directly.
class TitleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(scene, kSceneTitle);
    TestClearCalls();
  }
  // Runs one frame with exactly these keys down. An empty list releases them all, which is needed
  // before a key can count as a new press.
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    RunFrames(1);
  }
};

TEST_F(TitleTest, HeldArrowActsOnHeldFrames1And35And40AndEveryFifthAfter) {
  for (int key : {kKeyDown, kKeyUp}) {
    SCOPED_TRACE(key);
    Frame({});
    std::vector<int> moved;
    int cursor = titleCursor;
    for (int held = 1; held <= 56; held++) {
      TestClearCalls();
      Frame({key});
      if (titleCursor != cursor) {
        moved.push_back(held);
        EXPECT_EQ(SoundPlays(kSoundMenu), 1);
        EXPECT_EQ(attractTimer, 0);
        // Moving up is written as adding 2 modulo 3, which is one step back without a negative
        // remainder: from 0 it gives 2.
        EXPECT_EQ(titleCursor, (cursor + (key == kKeyDown ? 1 : 2)) % 3);
        cursor = titleCursor;
      } else {
        EXPECT_EQ(SoundPlays(kSoundMenu), 0);
      }
    }
    // The first repeat waits until held frame 35, and later ones come 5 frames apart. The 56
    // frames held are just enough to see the one at 55.
    EXPECT_EQ(moved, (std::vector<int>{1, 35, 40, 45, 50, 55}));
  }
}

TEST_F(TitleTest, CursorWrapsBothWays) {
  Frame({});
  Frame({kKeyUp});
  EXPECT_EQ(titleCursor, 2);
  Frame({});
  Frame({kKeyDown});
  EXPECT_EQ(titleCursor, 0);
}

TEST_F(TitleTest, KeysHeldFromTheStartDoNotActAsPresses) {
  // An arrow held from the start is no press; only its repeat from held frame 35 acts.
  // Confirm has no repeat, so held from the start it never acts.
  for (int i = 0; i < 34; i++) Frame({kKeyZ, kKeyDown});
  EXPECT_EQ(titleCursor, 0);
  Frame({kKeyZ, kKeyDown});
  EXPECT_EQ(titleCursor, 1);
  for (int i = 0; i < 30; i++) Frame({kKeyZ});
  EXPECT_EQ(scene, kSceneTitle);
  Frame({});
  TestClearCalls();
  Frame({kKeySpace});
  EXPECT_EQ(scene, kSceneOptions);
  EXPECT_EQ(SoundPlays(kSoundBomb), 1);
}

struct ItemCase {
  std::vector<int> moves;
  int scene;
  bool ended;
};

TEST_F(TitleTest, EachItemLeadsWhereItShould) {
  const ItemCase cases[] = {
      {{}, kSceneShipSelect, false},
      {{kKeyDown}, kSceneOptions, false},
      {{kKeyUp}, kSceneTitle, true},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.scene);
    scene = kSceneTitle;
    titleCursor = 0;
    // Releases the confirm key held at the end of the previous case; otherwise the next confirm
    // would be no new press.
    Frame({});
    for (int k : c.moves) {
      Frame({k});
      Frame({});
    }
    TestClearCalls();
    Frame({kKeyZ});
    EXPECT_EQ(scene, c.scene);
    // Choosing quit leaves the scene as it is and ends the kit, so this case has to come last in
    // the table.
    EXPECT_EQ(TestKitEnded(), c.ended);
    EXPECT_EQ(SoundPlays(kSoundBomb), c.ended ? 0 : 1);
    EXPECT_EQ(titleConfirmWasDown, 1);
  }
  // After the quit item the loop ends at its next check.
  EXPECT_EQ(RunFrames(1), 0);
}

// The cursor moves before confirm is looked at, so the item chosen is the one just reached.
TEST_F(TitleTest, DownAndConfirmInOneFrameChooseTheItemBelow) {
  Frame({});
  Frame({kKeyDown, kKeyZ});
  EXPECT_EQ(scene, kSceneOptions);
}

TEST_F(TitleTest, The421stIdleFrameStartsTheRankingAndItReturnsToTheTitle) {
  RunFrames(420);
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(attractTimer, 420);
  RunFrames(1);
  EXPECT_EQ(scene, kSceneRanking);
  EXPECT_EQ(attractTimer, 0);
  // The ranking hands back to the title after 601 frames, and the idle count starts again from 0.
  RunFrames(601);
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(rankingTimer, 0);
  RunFrames(420);
  EXPECT_EQ(scene, kSceneTitle);
  RunFrames(1);
  EXPECT_EQ(scene, kSceneRanking);
}

TEST_F(TitleTest, AConfirmOnThe421stFrameWinsButACursorMoveDoesNot) {
  RunFrames(420);
  Frame({kKeyDown});
  // The move does clear the idle count, but the time-out for this frame still takes effect. A
  // confirm takes the other scene instead.
  EXPECT_EQ(scene, kSceneRanking);
  EXPECT_EQ(attractTimer, 0);
  EXPECT_EQ(titleCursor, 1);

  scene = kSceneTitle;
  Frame({});
  // Stands in for 420 idle frames. The cursor is still on item 1 from above, so confirm leads to
  // the options.
  attractTimer = 420;
  Frame({kKeyZ});
  EXPECT_EQ(scene, kSceneOptions);
}

TEST_F(TitleTest, IdleFramesCountOnAcrossAVisitToAnotherScene) {
  RunFrames(300);
  Frame({kKeyDown});
  Frame({});
  Frame({});
  Frame({kKeyZ});  // to the options
  ASSERT_EQ(scene, kSceneOptions);
  const int counted = attractTimer;
  // The arrow sets the count to 0, the two empty frames bring it to 2, and the confirm frame
  // itself makes 3. The frames spent in the options add nothing, so 417 more reach 420.
  EXPECT_EQ(counted, 3);
  RunFrames(50);
  scene = kSceneTitle;  // as "BACK" leaves the options
  RunFrames(420 - counted);
  EXPECT_EQ(scene, kSceneTitle);
  RunFrames(1);
  EXPECT_EQ(scene, kSceneRanking);
}

}  // namespace
