/*
 * Tests the scrolling of a stage: drawing map cells, turning map entries into enemies and items,
 * moving the camera, and the approach that brings the boss in. The tests set shared globals such
 * as stageMap, scrollX, scrollY and the pools, call DrawMapAndSpawn or UpdateStageScroll, then
 * read back globals, screen pixels and recorded kit calls. In a map cell, layer 0 holds the piece
 * to draw, layer 1 an item entry and layer 2 an enemy entry. A play frame draws and spawns at the
 * current scroll value before the view moves, an order the whole-frame test at the end depends on.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/actor.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "game/stage_map.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

// Stamped into the coded sheet so that PieceAt can tell map pixels from anything else on the
// screen.
constexpr int kMapTag = 3;

// Piece numbers laid so that every cell's piece tells its cell apart.
int PieceOf(int c, int r) { return (r * 20 + c) % kMapChipCount; }

class StageMapTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    std::string path = WorkDir() + "/chips.bmp";
    // The sheet is 26 by 125 pieces of 16 pixels, hence 416 by 2000. These numbers must agree with
    // the LoadTiledImage call and with the 26 in PieceAt.
    WriteCodedBmp(path, 416, 2000, kMapTag);
    LoadTiledImage(path.c_str(), kMapChipCount, 26, 125, 16, 16, mapChips, 0);
    // This clears the item and enemy layers too, so nothing spawns unless a test places an entry.
    std::memset(stageMap, 0, sizeof stageMap);
    for (int c = 0; c < kMapColumns; c++)
      for (int r = 0; r < kMapRows; r++) stageMap[c][r][0] = PieceOf(c, r);
    stage = 1;
    difficulty = 2;
    scrollX = 0;
    // The start of a stage: 4480 / 16 = 280, so the 320-pixel view covers rows 280 to 299.
    scrollY = 4480;
    playerX = 128;
    soundHandles[kSoundWarning] = 77;
  }

  // The piece drawn at screen (x, y), or -1 when no map piece shows there.
  int PieceAt(int x, int y) const {
    Probe p = At(x, y);
    if (!p.coded || p.tag != kMapTag) return -1;
    // The probe gives a position within the sheet, so this undoes the tiling: sheet pixel (40, 20)
    // is column 2, row 1, which is piece 28.
    return (p.y / 16) * 26 + p.x / 16;
  }

};

TEST_F(StageMapTest, DrawsTheCellsUnderTheCamera) {
  // Unaligned cameras cut cells at the screen edges: at (37, 1234) the top left pixel belongs to
  // column 2, row 77, 5 pixels across and 2 down inside the cell.
  struct Camera {
    int scrollX, scrollY;
  } cameras[] = {{0, 4480}, {80, 4480}, {37, 1234}, {5, 7}, {0, 0}};
  for (const Camera& cam : cameras) {
    SCOPED_TRACE(testing::Message() << "camera " << cam.scrollX << "," << cam.scrollY);
    Clear();
    scrollX = cam.scrollX;
    scrollY = cam.scrollY;
    DrawMapAndSpawn();
    // A step of 7 shares no factor with 16, so the samples reach all pixel offsets within a cell
    // without reading the whole screen.
    for (int y = 0; y < 320; y += 7) {
      for (int x = 0; x < 240; x += 7) {
        int c = (x + scrollX) / 16;
        int r = (y + scrollY) / 16;
        ASSERT_EQ(PieceAt(x, y), PieceOf(c, r)) << "screen " << x << "," << y;
        Probe p = At(x, y);
        ASSERT_EQ(p.x % 16, (x + scrollX) % 16);
        ASSERT_EQ(p.y % 16, (y + scrollY) % 16);
      }
    }
  }
}

TEST_F(StageMapTest, MapPiecesAreOpaqueSoTheirBlackCovers) {
  std::string path = WorkDir() + "/black.bmp";
  ASSERT_GE(LoadBlackImage(path, 416, 2000), 0);
  LoadTiledImage(path.c_str(), kMapChipCount, 26, 125, 16, 16, mapChips, 0);
  // On a white screen, a piece drawn with black as transparent would leave lit pixels behind.
  FillWhite();
  DrawMapAndSpawn();
  EXPECT_EQ(Lit(0, 0, 240, 320), 0);
}

TEST_F(StageMapTest, AtTheTopTheMapHangsOnePixelLow) {
  scrollY = -1;
  DrawMapAndSpawn();
  EXPECT_EQ(Lit(0, 0, 240, 1), 0);
  EXPECT_EQ(PieceAt(3, 1), PieceOf(0, 0));
  EXPECT_EQ(PieceAt(3, 319), PieceOf(0, 19));
}

TEST_F(StageMapTest, APieceNumberOutsideTheSheetLeavesItsCellBlank) {
  const int bad[] = {-1, kMapChipCount, 100000, -100000};
  for (int value : bad) {
    SCOPED_TRACE(value);
    Clear();
    // Cell (2, 290) covers x 32 to 47 and y 160 to 175 (16 * 290 - 4480). The neighbours on both
    // sides must still be drawn, so a bad number may not end the row.
    stageMap[2][290][0] = value;
    DrawMapAndSpawn();
    EXPECT_EQ(Lit(32, 160, 48, 176), 0);
    EXPECT_EQ(PieceAt(20, 168), PieceOf(1, 290));
    EXPECT_EQ(PieceAt(52, 168), PieceOf(3, 290));
  }
}

TEST_F(StageMapTest, VisibleEntriesSpawnAtTheirStagePointAndAreUsedUp) {
  scrollX = 20;
  scrollY = 4479;  // row 279 has just come into view at the top
  stageMap[3][279][2] = 1;
  stageMap[5][290][1] = 9;
  DrawMapAndSpawn();

  EXPECT_EQ(stageMap[3][279][2], 0);
  EXPECT_EQ(enemies[0].flag, 1);
  // Spawned x is a stage coordinate and ignores scrollX, here 20, while y is relative to the view:
  // 16 * 279 - 4479 = -15.
  EXPECT_EQ(enemies[0].x, 16 * 3);
  EXPECT_EQ(enemies[0].y, -15);
  EXPECT_EQ(enemies[0].type, 1);
  EXPECT_EQ(enemies[0].w, 32);
  EXPECT_EQ(enemies[0].h, 32);
  EXPECT_EQ(enemies[0].hp, 10);
  EXPECT_EQ(enemies[0].kind, 0);
  EXPECT_EQ(CountInUse(enemies, kEnemyCount), 1);

  EXPECT_EQ(stageMap[5][290][1], 0);
  // A single item entry sets up the whole item pool at the same point, unlike an enemy entry,
  // which took one record above.
  for (const Actor& it : items) {
    EXPECT_EQ(it.flag, 1);
    EXPECT_EQ(it.x, 16 * 5);
    EXPECT_EQ(it.y, 16 * 290 - 4479);
    EXPECT_EQ(it.kind, 1);  // every item entry gives kind 1
  }
}

TEST_F(StageMapTest, EntriesSpawnRowByRowFromTheTopAndLeftToRightWithinARow) {
  // The order decides which record each enemy takes and which draw each SpawnEnemy gets.
  stageMap[10][285][2] = 1;
  stageMap[2][290][2] = 2;
  stageMap[3][285][2] = 3;
  DrawMapAndSpawn();
  const struct {
    int type, c, r;
  } want[] = {{3, 3, 285}, {1, 10, 285}, {2, 2, 290}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(enemies[i].type, want[i].type);
    EXPECT_EQ(enemies[i].x, 16 * want[i].c);
    EXPECT_EQ(enemies[i].y, 16 * want[i].r - 4480);
  }
}

TEST_F(StageMapTest, OnlyCellsInsideTheViewSpawn) {
  scrollX = 20;
  // The last visible column is (20 + 239) / 16 = 16 and the last visible row is (4464 + 319) / 16
  // = 298. The cells outside lie one step beyond each edge and must keep their entries for later.
  scrollY = 4464;  // columns 1 to 16, rows 279 to 298
  struct {
    int c, r;
    bool inside;
  } cells[] = {{1, 279, true},   {16, 298, true},  {0, 285, false},
               {17, 285, false}, {5, 278, false},  {5, 299, false}};
  for (const auto& k : cells) stageMap[k.c][k.r][1] = 1;
  DrawMapAndSpawn();
  for (const auto& k : cells)
    EXPECT_EQ(stageMap[k.c][k.r][1], k.inside ? 0 : 1) << k.c << "," << k.r;
}

// An entry is cleared whether or not a record was free, so it is not tried again on the next
// frame.
TEST_F(StageMapTest, AnEntryFindingItsPoolFullIsLostAllTheSame) {
  for (Actor& e : enemies) e.flag = 1;
  for (Actor& it : items) it.flag = 1;
  stageMap[4][295][2] = 3;
  stageMap[6][295][1] = 1;
  DrawMapAndSpawn();
  EXPECT_EQ(stageMap[4][295][2], 0);
  EXPECT_EQ(stageMap[6][295][1], 0);
}

// What a two-record entry gives, by type, difficulty and the generator's first draws.
struct PairCase {
  int type;
  // Indexes the level names in PairCaseName, so it must stay within 0 to 2.
  int difficulty;
  bool firstEven;      // rand() % 2 == 0 on the first draw
  bool secondThirds;   // rand() % 3 == 0 on the second draw
  int draws;           // draws the entry itself makes
  int baseHp, gunHp;   // 0, 0: nothing spawns
};

class TwoRecordEntries : public StageMapTest, public testing::WithParamInterface<PairCase> {};

// A seed whose first two draws match the wanted parities.
unsigned SeedFor(bool firstEven, bool secondThirds) {
  // Searching for a seed keeps the cases independent of the sequence a particular C library's rand
  // gives. The loop has no upper bound and relies on some seed matching.
  for (unsigned seed = 1;; seed++) {
    srand(seed);
    int a = rand();
    int b = rand();
    if ((a % 2 == 0) == firstEven && (b % 3 == 0) == secondThirds) return seed;
  }
}

TEST_P(TwoRecordEntries, SpawnAsTheDifficultyAndDrawsSay) {
  const PairCase& k = GetParam();
  difficulty = k.difficulty;
  unsigned seed = SeedFor(k.firstEven, k.secondThirds);
  srand(seed);
  // Skips the draws the entry makes itself, so that the next one is the draw SpawnEnemy will get.
  // With k.draws at 0 that is the very first draw.
  for (int i = 0; i < k.draws; i++) rand();
  int nextBase = rand() % 240;  // SpawnEnemy's own draw comes after the entry's
  // Rewinds the generator so that DrawMapAndSpawn sees the sequence just previewed. Any extra rand
  // call in between would shift the expected base.
  srand(seed);

  stageMap[7][299][2] = k.type;
  DrawMapAndSpawn();

  EXPECT_EQ(stageMap[7][299][2], 0);
  // The entry was checked as used up first, because losing the toss clears it too.
  if (k.baseHp == 0) {
    EXPECT_EQ(CountInUse(enemies, kEnemyCount), 0);
    return;
  }
  ASSERT_EQ(CountInUse(enemies, kEnemyCount), 2);
  // The pool starts empty, so the pair takes records 0 and 1 in spawning order: the small kind 0
  // first, then the larger kind 1 at the same point.
  const Actor& base = enemies[0];
  const Actor& gun = enemies[1];
  EXPECT_EQ(base.kind, 0);
  EXPECT_EQ(base.w, 16);
  EXPECT_EQ(base.h, 16);
  EXPECT_EQ(base.hp, k.baseHp);
  EXPECT_EQ(base.base, nextBase);
  EXPECT_EQ(gun.kind, 1);
  EXPECT_EQ(gun.w, 32);
  EXPECT_EQ(gun.h, 32);
  EXPECT_EQ(gun.hp, k.gunHp);
  for (const Actor* e : {&base, &gun}) {
    EXPECT_EQ(e->type, k.type);
    EXPECT_EQ(e->x, 16 * 7);
    EXPECT_EQ(e->y, 16 * 299 - 4480);
  }
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in failure
// messages.
void PrintTo(const PairCase& k, std::ostream* os) {
  *os << "type " << k.type << ", difficulty " << k.difficulty;
}

// GoogleTest needs unique names made of letters, digits or underscores. Type 5 on Easy with an odd
// first draw and a second divisible by 3 becomes Type5EasyOddThird.
std::string PairCaseName(const testing::TestParamInfo<PairCase>& param) {
  const PairCase& k = param.param;
  const char* const levels[] = {"Easy", "Normal", "Hard"};
  return "Type" + std::to_string(k.type) + levels[k.difficulty] + (k.firstEven ? "Even" : "Odd") +
         (k.secondThirds ? "Third" : "NoThird");
}

// Case {5, 0, false, true, 2, 7, 2} fails its first draw, passes its second, and spawns hit points
// 7 and 2, leaving the third draw for SpawnEnemy. Case {4, 0, false, true, 1, 0, 0} has the same
// draws but spawns nothing, which shows that type 4 has no second try.
INSTANTIATE_TEST_SUITE_P(
    Table, TwoRecordEntries,
    testing::Values(
        // type 4: a coin toss on Easy, always on Normal and Hard
        PairCase{4, 0, true, false, 1, 7, 2}, PairCase{4, 0, false, true, 1, 0, 0},
        PairCase{4, 1, false, false, 0, 15, 10}, PairCase{4, 2, false, false, 0, 15, 10},
        // type 5: Easy tries a second draw when the first fails; Normal tosses; Hard always
        PairCase{5, 0, true, false, 1, 7, 2}, PairCase{5, 0, false, true, 2, 7, 2},
        PairCase{5, 0, false, false, 2, 0, 0}, PairCase{5, 1, true, false, 1, 10, 5},
        PairCase{5, 1, false, true, 1, 0, 0}, PairCase{5, 2, false, false, 0, 15, 10}),
    PairCaseName);

TEST_F(StageMapTest, ATwoRecordEntryWithOneFreeRecordLosesItsGun) {
  // Leaves record 0 as the one free place. Difficulty 2 from SetUp makes type 4 spawn without a
  // draw, so no seed is needed.
  for (int i = 1; i < kEnemyCount; i++) enemies[i].flag = 1;
  stageMap[7][299][2] = 4;
  DrawMapAndSpawn();
  EXPECT_EQ(enemies[0].flag, 1);
  EXPECT_EQ(enemies[0].kind, 0);
  EXPECT_EQ(stageMap[7][299][2], 0);
}

// The camera is the ship's x less 120, cut to a whole number and held within 0 to 80: 150.5 gives
// 30, and 288 would give 168 but stops at 80.
TEST_F(StageMapTest, TheCameraFollowsTheShipWithinItsBounds) {
  struct {
    double playerX;
    int scrollX;
  } cases[] = {{0, 0}, {120, 0}, {120.9, 0}, {150.5, 30}, {199, 79}, {200, 80}, {288, 80}};
  for (const auto& k : cases) {
    playerX = k.playerX;
    UpdateStageScroll();
    EXPECT_EQ(scrollX, k.scrollX) << "ship at " << k.playerX;
  }
}

TEST_F(StageMapTest, TheViewRisesOnePixelPerUnpausedFrame) {
  scrollY = 4480;
  UpdateStageScroll();
  EXPECT_EQ(scrollY, 4479);
  paused = 1;
  UpdateStageScroll();
  EXPECT_EQ(scrollY, 4479);
  paused = 0;
  // A view beyond the start of the stage ends the frame where one starting at 4480 would.
  scrollY = 5000;
  UpdateStageScroll();
  EXPECT_EQ(scrollY, 4479);
}

TEST_F(StageMapTest, TheStageCaptionShowsBetweenTheFirstAndTheHundredSixtiethFrame) {
  // Reference rendering of the caption.
  SetDefaultFontSize(16);
  DrawTextAt(90, 160, "stage2", MakeColor(255, 255, 255), 0);
  std::vector<uint32_t> want;
  // Keeps a 120 by 40 window around the text, row by row. The comparison below must walk it in the
  // same order.
  for (int y = 150; y < 190; y++)
    for (int x = 80; x < 200; x++) want.push_back(PixelAt(x, y));
  // A blank reference would match frames that show no caption at all.
  ASSERT_GT(Lit(80, 150, 200, 190), 0);

  stage = 2;
  struct {
    int scrollY;
    bool shown;
  } cases[] = {{4480, false}, {4479, true}, {4321, true}, {4320, false}, {100, false}};
  for (const auto& k : cases) {
    Clear();
    scrollY = k.scrollY;
    UpdateStageScroll();
    if (!k.shown) {
      EXPECT_EQ(Lit(0, 0, 240, 320), 0) << k.scrollY;
      continue;
    }
    size_t i = 0;
    for (int y = 150; y < 190; y++)
      for (int x = 80; x < 200; x++) ASSERT_EQ(PixelAt(x, y), want[i++]) << k.scrollY;
  }
}

TEST_F(StageMapTest, StageMusicStartsOnceWhileTheViewIsBelowTheTop) {
  struct {
    int stage;
    const char* path;
  } cases[] = {{1, "./data/stage1.mp3"}, {2, "./data/stage2.mp3"}};
  for (const auto& k : cases) {
    TestClearCalls();
    stage = k.stage;
    // The flag is what limits the music to one start over five frames, so it must be cleared for
    // the second stage to be heard.
    stageMusicStarted = 0;
    scrollY = 4480;
    for (int i = 0; i < 5; i++) UpdateStageScroll();
    auto music = TestCallsOf("PlayMusicFile");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, k.path);
    EXPECT_EQ(music[0].playType, kPlayLoop);
    EXPECT_EQ(stageMusicStarted, 1);
  }
  TestClearCalls();
  stageMusicStarted = 0;
  scrollY = 0;
  UpdateStageScroll();
  EXPECT_TRUE(TestCallsOf("PlayMusicFile").empty());
}

// The view has just passed the top of the map.
class BossApproachTest : public StageMapTest {
 protected:
  void SetUp() override {
    StageMapTest::SetUp();
    // The approach runs while the view hangs at -1, so starting here skips the whole scroll.
    scrollY = -1;
    TestClearCalls();
  }
  // Sees the banner only when its red is above 0, so callers must allow for the black step of the
  // colour cycle.
  bool BannerShown() const { return Lit(60, 150, 200, 200) > 0; }
};

TEST_F(BossApproachTest, RunsMusicBannerAndArrivalInOrder) {
  for (int frame = 1; frame <= 59; frame++) {
    Clear();
    UpdateStageScroll();
    if (warningRed != 0) {  // red 0 is black on black
      ASSERT_TRUE(BannerShown()) << frame;
    }
    ASSERT_EQ(warningTimer, frame);
    ASSERT_EQ(scrollY, -1);
    ASSERT_EQ(bosses[0].flag, 0);
  }
  auto music = TestCallsOf("PlayMusicFile");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "./data/boss.mp3");
  EXPECT_EQ(music[0].playType, kPlayLoop);
  auto sounds = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].handle, 77);
  EXPECT_EQ(sounds[0].playType, kPlayLoop);
  EXPECT_EQ(sounds[0].restart, 1);
  EXPECT_TRUE(TestCallsOf("StopSoundHandle").empty());

  Clear();
  UpdateStageScroll();  // approach frame 60
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(bosses[0].flag, 1);
  // The boss starts at y equal to minus its height, so its bottom edge touches the top of the
  // screen.
  EXPECT_EQ(bosses[0].x, 120);
  EXPECT_EQ(bosses[0].y, -120);
  EXPECT_EQ(bosses[0].w, 160);
  EXPECT_EQ(bosses[0].h, 120);
  EXPECT_EQ(bosses[0].hp, 25000);
  auto stops = TestCallsOf("StopSoundHandle");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].handle, 77);

  // Later frames keep trying, but a living boss is never placed again.
  bosses[0].hp = 5;
  // The 5 hit points serve as a marker: placing the boss again would put back 25000. The stop call
  // is repeated on this frame, while the music and warning sound starts are not.
  UpdateStageScroll();
  EXPECT_EQ(bosses[0].hp, 5);
  EXPECT_EQ(TestCallsOf("StopSoundHandle").size(), 2u);
  EXPECT_EQ(TestCallsOf("PlayMusicFile").size(), 1u);
  EXPECT_EQ(TestCallsOf("PlaySoundHandle").size(), 1u);
}

TEST_F(BossApproachTest, TheSecondStageBossHasItsOwnRecordAndSize) {
  stage = 2;
  // Jumps to the last frame before the arrival, so one call places the boss.
  warningTimer = 59;
  UpdateStageScroll();
  EXPECT_EQ(bosses[0].flag, 0);
  EXPECT_EQ(bosses[1].flag, 1);
  EXPECT_EQ(bosses[1].x, 120);
  EXPECT_EQ(bosses[1].y, -135);
  EXPECT_EQ(bosses[1].w, 172);
  EXPECT_EQ(bosses[1].h, 135);
  EXPECT_EQ(bosses[1].hp, 30000);
}

// UpdateStageScroll tests for the approach before it moves the view. The first paused frame
// therefore still counts, then lifts the view to 0, which stops the count. After the pause, one
// frame goes to bringing the view back to -1 before the timer moves on to 4.
TEST_F(BossApproachTest, APauseFreezesTheApproachAndHidesTheBanner) {
  UpdateStageScroll();
  UpdateStageScroll();
  ASSERT_EQ(warningTimer, 2);
  paused = 1;
  UpdateStageScroll();  // first paused frame: the view still hung at -1
  EXPECT_EQ(warningTimer, 3);
  EXPECT_EQ(scrollY, 0);
  for (int i = 0; i < 10; i++) {
    Clear();
    UpdateStageScroll();
    EXPECT_FALSE(BannerShown());
  }
  EXPECT_EQ(warningTimer, 3);
  EXPECT_EQ(scrollY, 0);
  EXPECT_TRUE(TestCallsOf("StopSoundHandle").empty());
  paused = 0;
  UpdateStageScroll();  // no approach yet: the view drops to -1 first
  EXPECT_EQ(warningTimer, 3);
  EXPECT_EQ(scrollY, -1);
  Clear();
  UpdateStageScroll();
  EXPECT_EQ(warningTimer, 4);
  EXPECT_TRUE(BannerShown());
}

TEST_F(BossApproachTest, TheBannerRedCyclesAndCarriesOverToTheNextApproach) {
  // Red rises by 30 a frame up to 240, then falls to 0, a cycle of nine frames.
  const int want[] = {30, 60, 90, 120, 150, 180, 210, 240, 0, 30};
  for (int expected : want) {
    Clear();
    UpdateStageScroll();
    ASSERT_EQ(warningRed, expected);
    bool sawRed = false;
    for (int y = 150; y < 200; y++) {
      for (int x = 60; x < 200; x++) {
        uint32_t p = PixelAt(x, y);
        if (p == 0) continue;
        ASSERT_EQ(p & 0x00FFFF, 0u) << "the banner is pure red";
        // One pixel at the full value is enough, as others in the banner may be darker.
        if ((int)(p >> 16) == expected) sawRed = true;
      }
    }
    if (expected != 0) {
      EXPECT_TRUE(sawRed) << expected;
    }
  }
  int font = warningFont;
  // A new stage's approach goes on from the colour the last one left.
  warningTimer = 0;
  // The timer and both start flags are reset as for a new approach, but warningRed is left at 30,
  // so the next frame gives 60. The font handle must be the one already made.
  bossMusicStarted = 0;
  warningSoundStarted = 0;
  scrollY = -1;
  UpdateStageScroll();
  EXPECT_EQ(warningRed, 60);
  EXPECT_EQ(warningFont, font);
}

}  // namespace

namespace {

TEST_F(StageMapTest, AStageRunsFromItsStartToTheBossInWholeFrames) {
  for (int& chip : mapChips) chip = -1;
  stageMusicStarted = 0;
  invulnerable = 1;
  playerW = playerH = 32;
  playerY = 320;
  stageMap[2][280][2] = 1;  // top row of the first view
  stageMap[2][279][2] = 2;  // the next row to come in
  TestClearCalls();

  RunPlayFrame();
  EXPECT_EQ(enemies[0].flag, 1);
  EXPECT_EQ(enemies[0].y, 0);
  // The view is already at 4479, where row 279 shows, yet its entry is still there: spawning came
  // before the scroll in this frame.
  EXPECT_EQ(stageMap[2][279][2], 2);
  EXPECT_EQ(TestCallsOf("PlayMusicFile").size(), 1u);
  EXPECT_EQ(scrollY, 4479);

  int frame = 1;
  while (scrollY > 0) {
    RunPlayFrame();
    frame++;
  }
  // Frame n leaves the view at 4480 - n, so it reaches 0 on frame 4480.
  EXPECT_EQ(frame, 4480);
  EXPECT_EQ(stageMap[2][279][2], 0);
  RunPlayFrame();  // drawn at 0, then the view hangs at -1
  EXPECT_EQ(scrollY, -1);
  EXPECT_EQ(warningTimer, 0);
  RunPlayFrame();
  EXPECT_EQ(warningTimer, 1);
  // Approach frame 1 has run above, so this stops one frame short of the arrival.
  for (int approach = 2; approach <= 59; approach++) RunPlayFrame();
  EXPECT_EQ(bosses[0].flag, 0);
  RunPlayFrame();
  EXPECT_EQ(warningTimer, 60);
  EXPECT_EQ(bosses[0].flag, 1);
}

}  // namespace
