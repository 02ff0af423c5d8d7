// Whole games played by a small bot through the real main loop on the headless kit: from the
// title through the options (where the difficulty is chosen and confirmed, as a player does),
// the ship select, the sortie, both stages and their results, to the name entry. The bot sees
// only what a player sees on the screen (bullets, enemies, the boss, items, its own ship) and
// dodges by extrapolating the bullets it sees; it never reads timers or the random sequence,
// and it gets no help the game does not give.
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/options.h"
#include "game/play_state.h"
#include "game/title.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/bot.h"
#include "tests/support/test_env.h"
#include "tools/datagen/mapchip_catalog.h"

namespace {

constexpr int kFrameLimit = 40000;  // a whole game takes about 10000

struct StageTally {
  int frames = 0;
  int livesLost = 0;
  int bombsUsed = 0;
};

class PlaythroughTest : public GameTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // One frame with exactly these keys down.
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    ASSERT_EQ(RunFrames(1), 1) << "the main loop ended";
  }
  // A new press: one frame down, one frame up.
  void Press(int key) {
    Frame({key});
    Frame({});
  }

  // Title -> options -> difficulty confirmed -> back -> title -> ship select -> play.
  void BeginGame(int wantedDifficulty, int ship) {
    ASSERT_EQ(Start(), 0);
    Frame({});
    ASSERT_EQ(scene, kSceneTitle);
    Press(kKeyDown);
    Press(kKeyZ);
    ASSERT_EQ(scene, kSceneOptions);
    for (int i = 0; i < 3; i++) Press(kKeyDown);
    ASSERT_EQ(optionCursor, 3);
    while (difficultyCursor != wantedDifficulty) Press(kKeyRight);
    Press(kKeyZ);
    ASSERT_EQ(difficulty, wantedDifficulty);
    Press(kKeyDown);
    Press(kKeyZ);
    ASSERT_EQ(scene, kSceneTitle);
    Press(kKeyUp);
    ASSERT_EQ(titleCursor, 0);
    Frame({kKeyZ});  // chooses the first item; held on, the press counts in the ship select
    ASSERT_EQ(scene, kSceneShipSelect);
    Press(kKeyZ);
    if (ship == 1) Press(kKeyRight);
    Press(kKeyZ);
    for (int i = 0; i < 400 && scene != kScenePlay; i++) Frame({});
    ASSERT_EQ(scene, kScenePlay);
    ASSERT_EQ(shipType, ship);
    ASSERT_EQ(difficulty, wantedDifficulty);
  }

  // One frame of the bot in play.
  void PlayFrame() {
    HoldBotKeys();
    std::memcpy(groundBefore_, stageMap, sizeof stageMap);
    ASSERT_EQ(RunFrames(1), 1) << "the main loop ended";
    CheckCraters();
  }

  // Every crater piece laid in this frame covers plain concrete (or an earlier crater).
  void CheckCraters() {
    for (int c = 0; c < kMapColumns; c++) {
      for (int r = 0; r < kMapRows; r++) {
        const int now = stageMap[c][r][0], before = groundBefore_[c][r][0];
        if (now == before) continue;
        const bool onPad = before >= mapchip::kPadVariants[0] && before <= mapchip::kPadVariants[3];
        const bool onCrater = before == mapchip::kCraterTopLeft || before == mapchip::kCraterTopRight ||
                              before == mapchip::kCraterBottomLeft || before == mapchip::kCraterBottomRight;
        EXPECT_TRUE(onPad || onCrater) << "stage " << stage << ": crater piece " << now << " laid on piece "
                                       << before << " at column " << c << ", row " << r;
        craterPieces_++;
      }
    }
  }

  int craterPieces_ = 0;
  int groundBefore_[kMapColumns][kMapRows][kMapLayers] = {};
};

TEST_P(PlaythroughTest, BothStagesAreWonWithoutGameOver) {
  const int wantedDifficulty = std::get<0>(GetParam());
  const int ship = std::get<1>(GetParam());
  BeginGame(wantedDifficulty, ship);
  if (HasFatalFailure()) return;

  StageTally tally[3];
  int frames = 0;
  while (scene != kSceneNameEntry && scene != kSceneGameOver && frames < kFrameLimit) {
    const int stageNow = stage == 2 ? 2 : 1;
    const int livesBefore = lives;
    const int bombingBefore = bombing;
    if (scene == kScenePlay) {
      PlayFrame();
      tally[stageNow].frames++;
    } else {
      Frame({});  // the results need no keys
    }
    if (HasFatalFailure()) return;
    if (stage == stageNow && lives < livesBefore) tally[stageNow].livesLost++;
    if (playerHit && deathTimer == 1) {  // where the lives go, to see what is hard
      const Actor& boss = bosses[stageNow - 1];
      std::printf("[ playthrough ] hit in stage %d at scroll %d, ship (%.0f, %.0f), %s\n", stageNow, scrollY,
                  playerX, playerY, boss.flag ? ("boss phase " + std::to_string(boss.timer)).c_str() : "no boss");
    }
    if (bombing && !bombingBefore) tally[stageNow].bombsUsed++;
    if (++frames % 1000 == 0) TestClearCalls();  // the kit's call record is not needed here
  }

  const char* names[3] = {"Easy", "Normal", "Hard"};
  for (int s = 1; s <= 2; s++) {
    std::printf("[ playthrough ] %s, ship %d, stage %d: %d frames, %d lives lost, %d bombs used\n",
                names[wantedDifficulty], ship, s, tally[s].frames, tally[s].livesLost, tally[s].bombsUsed);
    const std::string prefix = "stage" + std::to_string(s) + "_";
    RecordProperty(prefix + "frames", tally[s].frames);
    RecordProperty(prefix + "lives_lost", tally[s].livesLost);
    RecordProperty(prefix + "bombs_used", tally[s].bombsUsed);
  }
  std::printf("[ playthrough ] score %d, lives left %d, %d crater pieces laid\n", score, lives, craterPieces_);
  EXPECT_GT(craterPieces_, 0) << "no ground turret was destroyed";
  EXPECT_NE(scene, kSceneGameOver) << "game over in stage " << stage;
  EXPECT_EQ(scene, kSceneNameEntry) << "still in scene " << scene << " of stage " << stage << " after "
                                    << frames << " frames";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
  static const char* const kNames[3] = {"Easy", "Normal", "Hard"};
  return std::string(kNames[std::get<0>(param.param)]) + "_Ship" + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(EveryDifficultyAndShip, PlaythroughTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1)), CaseName);

}  // namespace
