// Whole games played by a small bot through the real main loop on the headless kit: from the
// title through the options (where the difficulty is chosen and confirmed, as a player does),
// the ship select, the sortie, both stages and their results, to the name entry. The bot sees
// only what a player sees on the screen (bullets, enemies, the boss, items, its own ship) and
// dodges by extrapolating the bullets it sees; it never reads timers or the random sequence,
// and it gets no help the game does not give.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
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

// What one stage of a bot game showed.
struct StageTally {
  int frames = 0;
  int livesLost = 0;
  int bombsUsed = 0;
  std::vector<int> inView;  // enemies alive in view on each play frame before the boss came
  int craterCells = 0;      // map cells a crater was laid on
  int craterOffConcrete = 0;
};

// Enemies a player sees: records alive whose box lies at least partly in the 240x320 view. A
// gun riding on its base or body (same type, same place) counts with it as one enemy.
int EnemiesInView() {
  int count = 0;
  for (const Actor& e : enemies) {
    if (e.flag != 1) continue;
    const double left = e.x - scrollX;
    if (left + e.w <= 0 || left >= 240 || e.y + e.h <= 0 || e.y >= 320) continue;
    bool riding = false;
    if (e.kind == 1) {
      for (const Actor& b : enemies)
        riding = riding || (b.flag == 1 && b.kind == 0 && b.type == e.type && b.x == e.x && b.y == e.y);
    }
    count += !riding;
  }
  return count;
}

bool IsPlainConcrete(int piece) {
  for (int p : mapchip::kPadVariants)
    if (piece == p) return true;
  return false;
}

bool IsCraterPiece(int piece) {
  return piece == mapchip::kCraterTopLeft || piece == mapchip::kCraterTopRight ||
         piece == mapchip::kCraterBottomLeft || piece == mapchip::kCraterBottomRight;
}

// The map pieces as the stage began, to tell where craters have been laid since.
int loadedPieces[kMapColumns][kMapRows];
bool craterSeen[kMapColumns][kMapRows];

void RememberLoadedMap() {
  for (int c = 0; c < kMapColumns; c++)
    for (int r = 0; r < kMapRows; r++) {
      loadedPieces[c][r] = stageMap[c][r][0];
      craterSeen[c][r] = false;
    }
}

// Counts the cells that became crater pieces since the last look, and those of them that
// were not plain concrete.
void LookForNewCraters(StageTally* tally) {
  for (int c = 0; c < kMapColumns; c++)
    for (int r = 0; r < kMapRows; r++) {
      if (craterSeen[c][r] || stageMap[c][r][0] == loadedPieces[c][r]) continue;
      craterSeen[c][r] = true;
      tally->craterCells++;
      if (!IsCraterPiece(stageMap[c][r][0]) || !IsPlainConcrete(loadedPieces[c][r])) {
        tally->craterOffConcrete++;
        std::printf("[ playthrough ] stage %d: cell (%d, %d) was piece %d, is now %d\n", stage, c, r,
                    loadedPieces[c][r], stageMap[c][r][0]);
      }
    }
}

// A whole game by the bot, from the title to the name entry or a game over.
class BotGame : public GameTest {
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
    ASSERT_EQ(RunFrames(1), 1) << "the main loop ended";
  }

  // Plays a whole game with the generator seeded from `ticks`; tally_[1] and tally_[2] tell
  // what each stage showed.
  void PlayGame(int wantedDifficulty, int ship, unsigned int ticks) {
    TestSetTickCount(ticks);
    ResetBot();
    BeginGame(wantedDifficulty, ship);
    if (HasFatalFailure()) return;
    int frames = 0, mapStage = 0;
    while (scene != kSceneNameEntry && scene != kSceneGameOver && frames < kFrameLimit) {
      const int stageNow = stage == 2 ? 2 : 1;
      StageTally& tally = tally_[stageNow];
      const int livesBefore = lives;
      const int bombingBefore = bombing;
      if (scene == kScenePlay) {
        if (mapStage != stageNow) {
          RememberLoadedMap();
          mapStage = stageNow;
        }
        const bool bossBefore = bosses[stageNow - 1].flag == 1;
        PlayFrame();
        tally.frames++;
        if (!bossBefore && scene == kScenePlay) tally.inView.push_back(EnemiesInView());
        LookForNewCraters(&tally);
      } else {
        Frame({});  // the results need no keys
      }
      if (HasFatalFailure()) return;
      if (stage == stageNow && lives < livesBefore) tally.livesLost++;
      if (playerHit && deathTimer == 1) {  // where the lives go, to see what is hard
        const Actor& boss = bosses[stageNow - 1];
        std::printf("[ playthrough ] hit in stage %d at scroll %d, ship (%.0f, %.0f), %s\n", stageNow, scrollY,
                    playerX, playerY, boss.flag ? ("boss phase " + std::to_string(boss.timer)).c_str() : "no boss");
      }
      if (bombing && !bombingBefore) tally.bombsUsed++;
      if (++frames % 1000 == 0) TestClearCalls();  // the kit's call record is not needed here
    }
    framesPlayed_ = frames;
  }

  StageTally tally_[3];
  int framesPlayed_ = 0;
};

// The score at the top of the default table.
int DefaultTopScore() {
  const std::string text = ReadFileText(std::string(VORLENIX_TEST_DATA_DIR) + "/default.dat");
  const size_t line = text.find('\n');
  return line == std::string::npos ? -1 : std::atoi(text.c_str() + line + 1);
}

const char* const kDifficultyNames[3] = {"Easy", "Normal", "Hard"};
constexpr unsigned int kFixedTicks = 12345;  // the headless kit's own tick count

// Difficulty, ship, and the tick count the generator is seeded from.
class PlaythroughTest : public BotGame, public ::testing::WithParamInterface<std::tuple<int, int, unsigned int>> {};

TEST_P(PlaythroughTest, BothStagesAreWonWithoutGameOver) {
  const int wantedDifficulty = std::get<0>(GetParam());
  const int ship = std::get<1>(GetParam());
  PlayGame(wantedDifficulty, ship, std::get<2>(GetParam()));
  if (HasFatalFailure()) return;

  int livesLost = 0, craterCells = 0;
  for (int s = 1; s <= 2; s++) {
    const StageTally& t = tally_[s];
    std::printf("[ playthrough ] %s, ship %d, stage %d: %d frames, %d lives lost, %d bombs used, %d crater cells\n",
                kDifficultyNames[wantedDifficulty], ship, s, t.frames, t.livesLost, t.bombsUsed, t.craterCells);
    const std::string prefix = "stage" + std::to_string(s) + "_";
    RecordProperty(prefix + "frames", t.frames);
    RecordProperty(prefix + "lives_lost", t.livesLost);
    RecordProperty(prefix + "bombs_used", t.bombsUsed);
    livesLost += t.livesLost;
    craterCells += t.craterCells;
    EXPECT_EQ(t.craterOffConcrete, 0) << "stage " << s << ": craters laid off concrete";
  }
  std::printf("[ playthrough ] score %d, lives left %d\n", score, lives);
  EXPECT_GT(craterCells, 0) << "no ground turret was destroyed";
  EXPECT_NE(scene, kSceneGameOver) << "game over in stage " << stage;
  EXPECT_EQ(scene, kSceneNameEntry) << "still in scene " << scene << " of stage " << stage << " after "
                                    << framesPlayed_ << " frames";
  // A game without a life lost is what the default table's best entry has to stay below.
  if (scene == kSceneNameEntry && livesLost == 0) {
    EXPECT_GT(score, DefaultTopScore()) << "a flawless run";
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int, unsigned int>>& param) {
  return std::string(kDifficultyNames[std::get<0>(param.param)]) + "_Ship" + std::to_string(std::get<1>(param.param)) +
         "_Ticks" + std::to_string(std::get<2>(param.param));
}

// The headless kit's fixed tick count, and eight more seeds, tried once each.
INSTANTIATE_TEST_SUITE_P(EveryDifficultyAndShip, PlaythroughTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1),
                                            ::testing::Values(kFixedTicks, 1u, 777u, 4242u, 90001u, 123456u,
                                                              2718281u, 31415926u, 4000000000u)),
                         CaseName);

// On Normal, before each boss, the stage keeps enemies in view: never more than three
// seconds without one, at least two on average, and more toward the boss than at the start.
class WavesTest : public BotGame {};

TEST_F(WavesTest, EnemiesStayInViewAndThickenTowardTheBossOnNormal) {
  PlayGame(1, 0, kFixedTicks);
  if (HasFatalFailure()) return;
  ASSERT_EQ(scene, kSceneNameEntry);
  for (int s = 1; s <= 2; s++) {
    const std::vector<int>& seen = tally_[s].inView;
    ASSERT_GT(seen.size(), 4000u) << "stage " << s;
    int longestEmpty = 0, empty = 0, longestEnd = 0;
    double sum = 0, thirds[3] = {};
    for (size_t i = 0; i < seen.size(); i++) {
      empty = seen[i] == 0 ? empty + 1 : 0;
      if (empty > longestEmpty) {
        longestEmpty = empty;
        longestEnd = static_cast<int>(i) + 1;
      }
      sum += seen[i];
      thirds[i * 3 / seen.size()] += seen[i];
    }
    const double n = static_cast<double>(seen.size());
    for (double& t : thirds) t /= n / 3;
    std::printf("[ waves ] stage %d: %zu frames, longest without an enemy %d (to frame %d), %.2f on average, "
                "thirds %.2f %.2f %.2f\n",
                s, seen.size(), longestEmpty, longestEnd, sum / n, thirds[0], thirds[1], thirds[2]);
    EXPECT_LE(longestEmpty, 180) << "stage " << s;
    EXPECT_GE(sum / n, 2.0) << "stage " << s;
    EXPECT_GT(thirds[2], thirds[0]) << "stage " << s;
  }
}

}  // namespace
