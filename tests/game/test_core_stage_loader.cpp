// The stage loader: reset tables, what it keeps, map reading and resources across loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/ranking.h"
#include "tests/support/test_env.h"

namespace {

// Values in one layer of the map: 20 columns by 300 rows, 6000 in total.
constexpr int kValues = kMapColumns * kMapRows;

// A value per map position that differs from its neighbours and includes negatives.
int SampleValue(int k) { return (k * 37) % 3301 - 25; }

// Joins the 6000 sample values, each followed by a comma, with `sep(k)` after value k.
template <typename Sep>
std::string MapText(int count, Sep sep) {
  std::string out;
  for (int k = 0; k < count; k++) {
    // The text starts "-25,12,49," when the separator is empty. The comma belongs to the value, so
    // `sep` can add blanks or line ends without changing the numbers.
    out += std::to_string(SampleValue(k)) + ",";
    out += sep(k);
  }
  return out;
}

// The map as the file's integers put it, read independently: comma-separated integers.
std::vector<int> ParseMapFile(const std::string& path) {
  std::string text = ReadFileText(path);
  // Stream extraction skips blanks but stops at a comma, so commas become blanks first. Reading
  // ends at the first thing that is not an integer, and callers check the size of the result
  // before they index it.
  for (char& c : text) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(text);
  std::vector<int> values;
  int v;
  while ((int)values.size() < kValues && in >> v) values.push_back(v);
  return values;
}

// The sample values separated by blanks alone: "%d," reads them all.
std::string SpacedValues(int count) {
  std::string out;
  for (int k = 0; k < count; k++) out += std::to_string(SampleValue(k)) + " ";
  return out;
}

// Turns the position of a value in the file into its cell: k = 45 is column 5, row 2.
int Cell(int k, int layer) { return stageMap[k % kMapColumns][k / kMapColumns][layer]; }

std::string LogText() { return ReadFileText("Log.txt"); }

class StageLoaderTest : public GameTest {};

}  // namespace

TEST_F(StageLoaderTest, NewGameSetsEveryResetValue) {
  // Spoil everything the loader must set.
  stage = 2; score = 999; lives = -1; difficulty = 0; scene = 1;
  playerX = 5; playerY = 6; playerW = 1; playerH = 1; moveX = 9; moveY = 9; tilt = 3;
  playerHit = 1; invulnerable = 0; invulnerableTimer = 200; deathTimer = 40; weapon = 2;
  bombs = 1; bombing = 1; bombSoundPlayed = 1; scrollX = 80; scrollY = -1; warningTimer = 70;
  bossMusicStarted = 1; warningSoundStarted = 1; bossDown = 1; stageClear = 1;
  resultsStarted = 1; tallyDone = 1; resultsTimer = 50; nameEntryMusicStarted = 1;
  sortieX = 1; sortieY = -4; sortieScroll = -130;

  LoadStage(0);

  // LoadStage(0) is a new game, which starts at stage 1; the argument is not the stage number.
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_DOUBLE_EQ(playerX, 128.0);
  EXPECT_DOUBLE_EQ(playerY, 320.0);
  // `actual` is a copy taken when the table is built, so the table has to come after LoadStage.
  // Each variable in it was spoiled with a value other than the expected one, so a reset that is
  // left out shows. The expected scrollY of 4480 is the bottom of the map: 300 rows * 16 pixels -
  // 320 pixels of screen.
  struct Expect {
    const char* name;
    int actual;
    int expected;
  } ints[] = {
      {"playerW", playerW, 32}, {"playerH", playerH, 32}, {"moveX", moveX, 2},
      {"moveY", moveY, 2}, {"tilt", tilt, 0}, {"playerHit", playerHit, 0},
      {"invulnerable", invulnerable, 1}, {"invulnerableTimer", invulnerableTimer, 0},
      {"deathTimer", deathTimer, 0}, {"weapon", weapon, 0}, {"bombs", bombs, 7},
      {"bombing", bombing, 0}, {"bombSoundPlayed", bombSoundPlayed, 0}, {"scrollX", scrollX, 0},
      {"scrollY", scrollY, 4480}, {"warningTimer", warningTimer, 0},
      {"bossMusicStarted", bossMusicStarted, 0}, {"warningSoundStarted", warningSoundStarted, 0},
      {"bossDown", bossDown, 0}, {"stageClear", stageClear, 0},
      {"resultsStarted", resultsStarted, 0}, {"tallyDone", tallyDone, 0},
      {"resultsTimer", resultsTimer, 0}, {"nameEntryMusicStarted", nameEntryMusicStarted, 0},
      {"sortieX", sortieX, 104}, {"sortieY", sortieY, 256}, {"sortieScroll", sortieScroll, 320},
  };
  for (const Expect& e : ints) EXPECT_EQ(e.actual, e.expected) << e.name;
}

TEST_F(StageLoaderTest, NextStageCarriesScoreLivesDifficultyAndGoesStraightToPlay) {
  LoadStage(0);
  // These differ from the new-game values, which separates what is carried over (score, lives,
  // difficulty) from what is reset for each stage (bombs, weapon, position).
  score = 123456; lives = 2; difficulty = 0; bombs = 1; weapon = 1; playerX = 10;
  LoadStage(1);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_EQ(score, 123456);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(difficulty, 0);
  EXPECT_EQ(bombs, 7);
  EXPECT_EQ(weapon, 0);
  EXPECT_DOUBLE_EQ(playerX, 128.0);
  // Stage 2's files are the ones read, each into its own layer.
  const char* files[kMapLayers] = {"./data/stage2_01.txt", "./data/stage2_02.txt",
                                   "./data/stage2_03.txt"};
  for (int layer = 0; layer < kMapLayers; layer++) {
    std::vector<int> expected = ParseMapFile(files[layer]);
    // The size is checked first because the loop below indexes `expected` up to kValues.
    ASSERT_EQ((int)expected.size(), kValues) << files[layer];
    for (int k = 0; k < kValues; k++) ASSERT_EQ(Cell(k, layer), expected[k]) << files[layer] << " " << k;
  }
}

TEST_F(StageLoaderTest, PoolsAreFreedWithTheirListedFieldsAndTheRestKept) {
  // Each field gets its own number, so a later check can tell a kept value from a cleared one and
  // from another field's value.
  auto spoil = [](Actor& a) {
    a.flag = 1; a.x = 11; a.y = 12; a.hp = 13; a.timer = 14; a.delay = 15; a.frame = 16;
    a.radius = 17; a.sweep = 18; a.spin = 19; a.damage = 20;
  };
  for (Actor& a : Tama) spoil(a);
  for (Actor& a : enemies) spoil(a);
  for (Actor& a : explosions) spoil(a);
  for (Actor& a : items) spoil(a);
  for (Actor& a : bosses) spoil(a);
  for (Actor& a : sparks) spoil(a);
  for (Actor& a : missiles) spoil(a);
  spoil(bombBlast);
  // These counters live outside the Actor records, so freeing a pool does not touch them; the
  // checks after the load expect them unchanged.
  itemBlink[3] = 44; missileSmoke[299] = 45;
  paused = 1; stageMusicStarted = 1; shipType = 1; fireWait = -7; spreadLeft = 77;
  spreadRight = 103; missileCount = 9;

  LoadStage(0);

  struct PoolCase {
    const char* name;
    const Actor* pool;
    int count;
    // Enemies and explosions get their position zeroed as well as their flag. The other pools
    // listed here lose only the flag and keep x 11 and y 12.
    bool xyCleared;
  } pools[] = {
      {"Tama", Tama, kBulletCount, false}, {"enemies", enemies, kEnemyCount, true},
      {"explosions", explosions, kExplosionCount, true}, {"items", items, kItemCount, false},
      {"bombBlast", &bombBlast, 1, false},
  };
  for (const PoolCase& p : pools) {
    for (int i = 0; i < p.count; i++) {
      // The flag alone decides whether a record is free; the old contents of a freed record may
      // stay until a spawner overwrites them.
      ASSERT_EQ(p.pool[i].flag, 0) << p.name << i;
      ASSERT_DOUBLE_EQ(p.pool[i].x, p.xyCleared ? 0 : 11) << p.name << i;
      ASSERT_DOUBLE_EQ(p.pool[i].y, p.xyCleared ? 0 : 12) << p.name << i;
      // Counters the next occupant finds.
      ASSERT_EQ(p.pool[i].timer, 14) << p.name << i;
      ASSERT_EQ(p.pool[i].frame, 16) << p.name << i;
    }
  }
  for (const Actor& b : bosses) {
    EXPECT_EQ(b.flag, 0);
    EXPECT_EQ(b.x, 0); EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.timer, 0); EXPECT_EQ(b.delay, 0); EXPECT_EQ(b.frame, 0);
    EXPECT_EQ(b.radius, 0); EXPECT_EQ(b.sweep, 0);
    // Hit points are not part of the boss reset. SpawnBoss writes them when it fills a free
    // record.
    EXPECT_EQ(b.hp, 13);
  }
  // Sparks and missiles in flight go on into the next stage or game.
  for (const Actor& s : sparks) ASSERT_EQ(s.flag, 1);
  for (const Actor& m : missiles) ASSERT_EQ(m.flag, 1);
  EXPECT_EQ(itemBlink[3], 44);
  EXPECT_EQ(missileSmoke[299], 45);
  // From here on are values that even a new game leaves alone: the pause, the chosen ship and the
  // counters of the player's shots.
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(stageMusicStarted, 1);
  EXPECT_EQ(shipType, 1);
  EXPECT_EQ(fireWait, -7);
  EXPECT_EQ(spreadLeft, 77);
  EXPECT_EQ(spreadRight, 103);
  EXPECT_EQ(missileCount, 9);
}

TEST_F(StageLoaderTest, MapLayoutDoesNotMatter) {
  // The layouts hold the same integers and commas and differ only in the blanks, tabs and line
  // ends between them, so each must fill the layer identically.
  struct Layout {
    const char* name;
    std::string text;
  } layouts[] = {
      {"lines of 20", MapText(kValues, [](int k) { return (k % 20 == 19) ? "\n" : ""; })},
      {"one line", MapText(kValues, [](int) { return ""; }) + "\n"},
      {"blanks after commas", MapText(kValues, [](int k) { return (k % 20 == 19) ? " \n" : " "; })},
      {"CRLF and tabs", MapText(kValues, [](int k) { return (k % 7 == 0) ? "\r\n\t" : "\t"; })},
      {"lines of 13", MapText(kValues, [](int k) { return (k % 13 == 12) ? "\n\n" : ""; })},
  };
  for (const Layout& l : layouts) {
    WriteFileText("map.txt", l.text);
    ReadMapFile("./map.txt", 1);
    int wrong = 0;
    // Wrong cells are counted and reported once, so a layout that fails does not print thousands
    // of lines.
    for (int k = 0; k < kValues; k++) wrong += Cell(k, 1) != SampleValue(k);
    EXPECT_EQ(wrong, 0) << l.name;
  }
  // Line 1 of a file is row 0: the k-th integer goes to column k mod 20, row k div 20.
  EXPECT_EQ(stageMap[3][0][1], SampleValue(3));
  // The last row starts at value 299 * 20 = 5980, which goes to column 0.
  EXPECT_EQ(stageMap[0][299][1], SampleValue(299 * 20));
  // The other layers are untouched.
  EXPECT_EQ(stageMap[0][0][0], 0);
}

TEST_F(StageLoaderTest, ShortDamagedOrMissingMapKeepsWhatWasReadAndLogs) {
  // Reading stops for good at the first text that is not a number. Good values after "abc," are
  // not used, and neither is the 5 after a bare minus sign. The last case is complete: a blank may
  // replace the comma, so it expects all 6000 values.
  struct Case {
    const char* name;
    std::string text;
    int readable;  // values that stand
  } cases[] = {
      {"short", MapText(5990, [](int) { return "\n"; }), 5990},
      {"empty", "", 0},
      {"word inside", MapText(100, [](int) { return ""; }) + "abc," + MapText(kValues, [](int) { return ""; }),
       100},
      {"sign without digits", MapText(40, [](int) { return " "; }) + "-,5,", 40},
      {"blank instead of comma", SpacedValues(kValues), kValues},
  };
  for (const Case& c : cases) {
    // Values left by an earlier load must not survive in the unread cells.
    for (int k = 0; k < kValues; k++) stageMap[k % 20][k / 20][2] = 7777;
    // The index makes each name different (case_0.txt, case_1.txt), so a log line about an earlier
    // case cannot satisfy the search for this one.
    std::string file = std::string("case_") + std::to_string(&c - cases) + ".txt";
    WriteFileText(file, c.text);
    ReadMapFile(("./" + file).c_str(), 2);
    int wrong = 0;
    // With 5990 readable values, cell 5989 holds its sample and cells 5990 to 5999 must be 0. The
    // old 7777 can't pass for a sample, since samples end at 3275.
    for (int k = 0; k < kValues; k++) wrong += Cell(k, 2) != (k < c.readable ? SampleValue(k) : 0);
    EXPECT_EQ(wrong, 0) << c.name;
    // Only an incomplete read has to leave a log line; for the complete case the log is not
    // checked.
    if (c.readable < kValues) {
      EXPECT_NE(LogText().find(file), std::string::npos) << c.name << ": the log names the file";
    }
  }

  for (int k = 0; k < kValues; k++) stageMap[k % 20][k / 20][0] = 5;
  // With no file to read, the layer must still be cleared, or the 5s of the previous contents
  // would stay in play.
  ReadMapFile("./data/no_such_map.txt", 0);
  for (int k = 0; k < kValues; k++) ASSERT_EQ(Cell(k, 0), 0);
  EXPECT_NE(LogText().find("no_such_map.txt"), std::string::npos);

  // A file that opens but cannot be read (a folder) reads as zeros too.
  std::filesystem::create_directory("map_folder.txt");
  for (int k = 0; k < kValues; k++) stageMap[k % 20][k / 20][1] = 5;
  ReadMapFile("./map_folder.txt", 1);
  for (int k = 0; k < kValues; k++) ASSERT_EQ(Cell(k, 1), 0);
  EXPECT_NE(LogText().find("map_folder.txt"), std::string::npos);
}

TEST_F(StageLoaderTest, HugeNumbersAreHeldAtTheIntLimits) {
  // The first two numbers do not fit an int and are held at the nearest limit. The next two are
  // the limits themselves and pass unchanged, and the 12 shows that reading goes on after a number
  // that is too large.
  WriteFileText("big.txt", "99999999999999999999,-99999999999999999999,2147483647,-2147483648,12,");
  ReadMapFile("./big.txt", 0);
  EXPECT_EQ(stageMap[0][0][0], 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
  // plain literal.
  EXPECT_EQ(stageMap[1][0][0], -2147483647 - 1);
  EXPECT_EQ(stageMap[2][0][0], 2147483647);
  EXPECT_EQ(stageMap[3][0][0], -2147483647 - 1);
  EXPECT_EQ(stageMap[4][0][0], 12);
}

TEST_F(StageLoaderTest, NewGameRestoresTheMapThatPlayUsedUp) {
  ASSERT_EQ(Start(), 0);
  int before[kMapLayers][kValues];
  for (int layer = 0; layer < kMapLayers; layer++) {
    // Stage 1's files follow another naming pattern than stage 2's, so the path is chosen by
    // layer.
    std::vector<int> file = ParseMapFile(layer == 0 ? "./data/mapdata01.txt"
                                         : layer == 1 ? "./data/mapdata02.txt"
                                                      : "./data/mapdata03.txt");
    ASSERT_EQ((int)file.size(), kValues);
    for (int k = 0; k < kValues; k++) {
      before[layer][k] = Cell(k, layer);
      // Comparing with the file first proves that `before` is the real map; otherwise two equal
      // but wrong loads would match each other at the end.
      ASSERT_EQ(before[layer][k], file[k]) << layer << " " << k;
    }
  }
  // Play clears items and enemies as they come into view and lays craters into layer 0.
  for (int c = 0; c < kMapColumns; c++) {
    for (int r = 0; r < kMapRows; r++) {
      stageMap[c][r][1] = 0;
      stageMap[c][r][2] = 0;
      stageMap[c][r][0] = 1234;
    }
  }
  // Stage 2's map now replaces the used-up one, so the new game has to read stage 1's files again
  // to get its map back.
  LoadStage(1);
  LoadStage(0);
  for (int layer = 0; layer < kMapLayers; layer++) {
    for (int k = 0; k < kValues; k++) ASSERT_EQ(Cell(k, layer), before[layer][k]) << layer << " " << k;
  }
}

TEST_F(StageLoaderTest, RepeatedLoadsKeepTheKitsHandleCountAndValidHandles) {
  ASSERT_EQ(Start(), 0);
  int images = TestLiveImageCount();
  int sounds = TestLiveSoundCount();
  // Sixteen single pictures plus one handle for each map chip cut from the tiled sheet.
  EXPECT_EQ(images, 16 + kMapChipCount);
  EXPECT_EQ(sounds, kSoundCount);
  // New games and next stages alternate. A load that did not release the handles it replaces would
  // raise the counts with each round.
  for (int i = 0; i < 6; i++) LoadStage(i % 2);
  EXPECT_EQ(TestLiveImageCount(), images);
  EXPECT_EQ(TestLiveSoundCount(), sounds);
  const int handles[] = {itemImage,  bombImage,     shipSelectBlinkImage, shipSelectImage0,
                         shipSelectImage1, rankingBackImage, overlayImage, playerImage,
                         bulletImage, enemyImage, explosionImage, livesImage,
                         titleImage, sortieImage, bossImage1, bossImage2};
  // Equal counts do not show that the variables hold usable handles, so each one is also checked
  // against -1, the value of a failed load.
  for (int h : handles) EXPECT_NE(h, -1);
  for (int i = 0; i < kMapChipCount; i++) ASSERT_NE(mapChips[i], -1) << i;
  for (int i = 0; i < kSoundCount; i++) EXPECT_NE(soundHandles[i], -1) << i;
  // Slots are fixed: the sound test plays them by index.
  std::vector<KitCall> loads = TestCallsOf("LoadSound");
  // Guards the index below: the size is unsigned, so subtracting from a smaller one would wrap to
  // a huge number.
  ASSERT_GE(loads.size(), (size_t)kSoundCount);
  const char* slots[] = {"./data/b.wav",    "./data/bi.wav",  "./data/ui-n.wav", "./data/bom.wav",
                         "./data/menu.wav", "./data/syu.mp3", "./data/pnt.wav"};
  for (int i = 0; i < kSoundCount; i++) {
    // Counting back from the end picks the most recent load of each slot, not the ones made at
    // start-up.
    EXPECT_EQ(loads[loads.size() - kSoundCount + i].path, slots[i]);
  }
}

TEST_F(StageLoaderTest, ReadsTheHighScoreFileIntoRanking) {
  std::string text;
  // A name longer than three characters keeps its first three and does not shift the scores.
  text += "LONGNAME\n1000\n";
  // Together with the first entry this makes ten, with scores falling from 1000 to 991, so an
  // entry read into the wrong place shows in both its name and its score.
  for (int i = 1; i < 10; i++) text += "N" + std::to_string(i) + "\n" + std::to_string(1000 - i) + "\n";
  std::filesystem::remove("data/score.dat");
  WriteFileText("data/score.dat", text);
  LoadStage(0);
  // The rest of the long name has to be dropped up to its line end. If "GNAME" stayed in the
  // input, it would be taken for the score that follows.
  EXPECT_STREQ(ranking[0].name, "LON");
  EXPECT_EQ(ranking[0].score, 1000);
  EXPECT_STREQ(ranking[1].name, "N1");
  EXPECT_EQ(ranking[1].score, 999);
  EXPECT_STREQ(ranking[9].name, "N9");
  EXPECT_EQ(ranking[9].score, 991);
}

TEST_F(StageLoaderTest, EachImageFileLoadsInOrderIntoItsOwnHandle) {
  ASSERT_EQ(Start(), 0);
  // Start has already loaded the pictures once. Clearing the record leaves only the calls of the
  // LoadStage below, so the position in the list is the load order.
  TestClearCalls();
  LoadStage(0);
  struct Slot {
    const char* path;
    // Points at the game's own variable, so the check shows which variable received the handle of
    // each file.
    const int* handle;
  } slots[] = {
      {"./data/ITEM02.png", &itemImage},        {"./data/bomb.png", &bombImage},
      {"./data/jikidetect0.png", &shipSelectBlinkImage},
      {"./data/jikidetect1.png", &shipSelectImage0}, {"./data/jikidetect2.png", &shipSelectImage1},
      {"./data/back.png", &rankingBackImage},   {"./data/back2.png", &overlayImage},
      {"./data/chara_.png", &playerImage},      {"./data/bullet.png", &bulletImage},
      {"./data/Enemy.png", &enemyImage},        {"./data/bakuhatsu.png", &explosionImage},
      {"./data/zanki.png", &livesImage},        {"./data/title.png", &titleImage},
      {"./data/syutugeki.png", &sortieImage},   {"./data/skyship.png", &bossImage1},
      {"./data/skyship02.png", &bossImage2},
  };
  std::vector<KitCall> loads = TestCallsOf("LoadImageFile");
  ASSERT_EQ(loads.size(), sizeof slots / sizeof slots[0]);
  for (size_t i = 0; i < loads.size(); i++) {
    EXPECT_EQ(loads[i].path, slots[i].path) << i;
    // Checked before the comparison below, which would also hold if the load had failed and both
    // sides were -1.
    EXPECT_NE(loads[i].handle, -1) << slots[i].path;
    EXPECT_EQ(*slots[i].handle, loads[i].handle) << slots[i].path;
  }
  std::vector<KitCall> tiled = TestCallsOf("LoadTiledImage");
  ASSERT_EQ(tiled.size(), 1u);
  EXPECT_EQ(tiled[0].path, "./data/mapchip.bmp");
  // One call fills the whole chip array; the handle recorded for it is that of the first chip.
  EXPECT_EQ(tiled[0].handle, mapChips[0]);
}
