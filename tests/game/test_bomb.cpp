// The bomb: what it destroys and clears, its damage to the boss, its blast, and the diagnostic
// log of cleared bullets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/actor.h"
#include "game/bomb.h"
#include "game/debug_log.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"
#include "tests/support/test_env.h"

namespace {

const char* const kLogLine = "Tama[j].flag==1 && Tama[j].kind!=0\n";

class BombTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    NumberSoundHandles();
    stage = 1;
    scrollX = 0;
    playerX = 128;
    playerY = 300;
    bombing = 1;
    TestClearCalls();
  }

  std::string LogText() { return ReadFileText(WorkDir() + "/data/debug.txt"); }
};

Actor& PlaceBullet(int index, int kind) {
  Actor& b = PlaceActor(Tama[index], 50, 50);
  b.kind = kind;
  return b;
}

Actor& PlaceBoss(int stageNumber, int hp) {
  Actor& b = PlaceActor(bosses[stageNumber - 1], 120, 1);
  b.hp = hp;
  return b;
}

size_t CountLines(const std::string& text) {
  size_t n = 0;
  for (size_t at = text.find(kLogLine); at != std::string::npos; at = text.find(kLogLine, at + 1)) n++;
  return n;
}

}  // namespace

// Without enemies the bomb only sounds and shows its blast: no bullet cleared, no boss damage,
// no score.
TEST_F(BombTest, NoEnemyClearsNothing) {
  Actor& boss = PlaceBoss(1, 25000);
  PlaceBullet(0, 2);
  ApplyBomb();
  ApplyBomb();
  EXPECT_EQ(SoundPlays(kSoundBomb), 1) << "one bomb sound per bomb";
  EXPECT_EQ(SoundPlays(kSoundExplosion), 0);
  EXPECT_EQ(Tama[0].flag, 1);
  EXPECT_EQ(boss.hp, 25000);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(LogText(), "");
}

// Three enemies, one of them two records: four destructions, four explosion sounds, 400 points
// and 4 x 5000 off the boss. The enemy bullets go at the first destruction, one log line each;
// the player's shots stay.
TEST_F(BombTest, EachEnemyRecordCounts) {
  scrollX = 40;
  Actor& boss = PlaceBoss(1, 25000);
  PlaceEnemy(0, 100, 50, 1, 0);
  PlaceEnemy(3, 150, 60, 4, 0);
  PlaceEnemy(4, 150, 60, 4, 1);
  PlaceEnemy(7, 200, 70, 2, 0);
  for (int j = 0; j < 5; j++) PlaceBullet(10 + j, 1 + j % 4);
  PlaceBullet(20, 0);
  ApplyBomb();
  for (const Actor& e : enemies) EXPECT_EQ(e.flag, 0);
  EXPECT_EQ(score, 400);
  EXPECT_EQ(boss.hp, 5000);
  EXPECT_EQ(bossDown, 0);
  EXPECT_EQ(SoundPlays(kSoundExplosion), 4);
  EXPECT_EQ(SoundPlays(kSoundBomb), 1);
  for (int j = 0; j < 5; j++) EXPECT_EQ(Tama[10 + j].flag, 0);
  EXPECT_EQ(Tama[20].flag, 1);
  EXPECT_EQ(CountLines(LogText()), 5u);
  EXPECT_EQ(LogText().size(), 5 * std::strlen(kLogLine));
  ASSERT_EQ(explosions[0].flag, 1);
  EXPECT_DOUBLE_EQ(explosions[0].x, 100) << "at the enemy's own stage x";
  EXPECT_DOUBLE_EQ(explosions[0].y, 50);
  EXPECT_EQ(explosions[0].delay, 5);

  // A later frame logs only the bullets then in flight, and nothing without enemies.
  PlaceBullet(30, 3);
  ApplyBomb();
  EXPECT_EQ(CountLines(LogText()), 5u);
  PlaceEnemy(0, 100, 50, 1, 0);
  ApplyBomb();
  EXPECT_EQ(CountLines(LogText()), 6u);
}

// A boss at full strength survives the destructions that leave it at exactly 0 and dies at the
// next, with an explosion inside its middle.
TEST_F(BombTest, BossDiesBelowZero) {
  struct Case {
    int stageNumber, hp, survives;
  };
  for (const Case& c : {Case{1, 25000, 5}, Case{2, 30000, 6}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stageNumber);
    stage = c.stageNumber;
    bossDown = 0;
    for (Actor& e : explosions) e.flag = 0;
    Actor& boss = PlaceBoss(c.stageNumber, c.hp);
    for (int i = 0; i < c.survives; i++) PlaceEnemy(i, 10, 10, 1, 0);
    ApplyBomb();
    EXPECT_EQ(boss.hp, 0);
    EXPECT_EQ(bossDown, 0);
    PlaceEnemy(0, 10, 10, 1, 0);
    ApplyBomb();
    EXPECT_EQ(bossDown, 1);
    ASSERT_EQ(explosions[c.survives + 1].flag, 1);
    const Actor& blast = explosions[c.survives + 1];
    EXPECT_GE(blast.x, 210);
    EXPECT_LT(blast.x, 300);
    EXPECT_GE(blast.y, 46);
    EXPECT_LT(blast.y, 91);
  }
}

TEST_F(BombTest, BossNotInPlayIsNotHurt) {
  Actor& boss = PlaceBoss(1, 3000);
  boss.flag = 0;
  PlaceBoss(2, 3000);  // another stage's record
  PlaceEnemy(0, 10, 10, 1, 0);
  ApplyBomb();
  EXPECT_EQ(boss.hp, 3000);
  EXPECT_EQ(bosses[1].hp, 3000);
  EXPECT_EQ(bossDown, 0);
  EXPECT_EQ(score, 100);
}

TEST_F(BombTest, SoundFlagClearsWhenNoBombIsInEffect) {
  ApplyBomb();
  EXPECT_EQ(bombSoundPlayed, 1);
  bombing = 0;
  ApplyBomb();
  EXPECT_EQ(bombSoundPlayed, 0);
  bombing = 1;
  ApplyBomb();
  EXPECT_EQ(SoundPlays(kSoundBomb), 2);
}

// The blast is placed once, on the bomb's first frame, and does not follow the ship; the
// bomb's effect lasts 189 unpaused frames, a pause holding the picture and the bomb.
TEST_F(BombTest, BlastLastsNineFramesOf21AndHoldsWhilePaused) {
  struct Case {
    int scroll;
    double left;
  };
  for (const Case& c : {Case{0, 8}, Case{80, -72}}) {
    SCOPED_TRACE(testing::Message() << "scrollX " << c.scroll);
    scrollX = c.scroll;
    playerX = 128;
    bombing = 1;
    int effectFrames = 0;
    int pausedFrames = 0;
    while (bombing == 1 && effectFrames + pausedFrames < 400) {
      paused = (effectFrames >= 50 && pausedFrames < 30) ? 1 : 0;
      PlaceEnemy(0, 10, 10, 1, 0);
      int before = score;
      ApplyBomb();
      if (score > before) (paused ? pausedFrames : effectFrames)++;
      TriggerBombBlast();
      if (effectFrames == 1 && !paused) {
        EXPECT_DOUBLE_EQ(bombBlast.x, c.left);
        EXPECT_DOUBLE_EQ(bombBlast.y, 60);
      }
      playerX += 1;
      if (paused) {
        int frame = bombBlast.frame, timer = bombBlast.timer;
        DrawBombBlast();
        EXPECT_EQ(bombBlast.frame, frame);
        EXPECT_EQ(bombBlast.timer, timer);
      } else {
        DrawBombBlast();
      }
    }
    EXPECT_EQ(effectFrames, 189);
    EXPECT_EQ(pausedFrames, 30);
    EXPECT_EQ(bombBlast.flag, 0);
    EXPECT_EQ(bombBlast.frame, 0);
    EXPECT_DOUBLE_EQ(bombBlast.x, c.left) << "placed once";
  }
}

TEST_F(BombTest, DebugLogAppendsAndReportsAFolderItCannotOpen) {
  EXPECT_EQ(AppendDebugLog("one\n"), 1);
  EXPECT_EQ(AppendDebugLog("two\n"), 1);
  EXPECT_EQ(LogText(), "one\ntwo\n");

  TempWorkDir bare;  // no data folder here
  bare.Enter();
  EXPECT_EQ(AppendDebugLog("lost\n"), 0);
}

TEST_F(BombTest, BlastShowsItsFrameFromTheSheet) {
  ChangeWindowMode(1);
  SetScreenMode(240, 320, 32, 60);
  ASSERT_EQ(StartKit(), 0);
  bombImage = LoadCodedImage(WorkDir() + "/bomb.bmp", 2160, 240, 1);
  scrollX = 20;
  StartBombBlast(8.5, 60.5, 20);
  bombBlast.frame = 3;
  DrawBombBlast();
  Probe p = DecodePixel(TestGetPixel(TestDrawTarget(), 0, 60));  // 8.5 - 20 is drawn at -11
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.x, (720 + 11) & 0x3FF);
  EXPECT_EQ(p.y, 0);
  p = DecodePixel(TestGetPixel(TestDrawTarget(), 228, 299));
  EXPECT_EQ(p.x, (720 + 239) & 0x3FF);
  EXPECT_EQ(p.y, 239);
  EXPECT_EQ(TestCountLitPixels(TestDrawTarget(), 229, 0, 240, 320), 0);
  EndKit();
}

namespace {

// Whole play frames with the ship flying and the map under it empty.
class BombFrameTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    for (int& chip : mapChips) chip = -1;
    NumberSoundHandles();
    stage = 1;
    scene = kScenePlay;
    scrollY = 2000;
    stageMusicStarted = 1;
    playerX = 100;
    playerY = 200;
    playerW = 32;
    playerH = 32;
    moveX = 2;
    moveY = 2;
    bombs = 7;
    lives = 3;
  }
};

}  // namespace

// The bomb acts on 189 frames counting the key press, also on enemies that the map brings in
// during a frame of the bomb.
TEST_F(BombFrameTest, KeyPressToBlastEndIs189Frames) {
  HoldKeys({kKeyX});
  int acting = 0;
  for (int f = 1; f <= 200 && (f == 1 || bombing == 1); f++) {
    PlaceEnemy(50, 100, 100, 1, 0);
    int before = score;
    RunPlayFrame();
    if (score > before) acting++;
    // An entry in view spawns in the next frame's map pass and dies in that same frame.
    if (f == 100) stageMap[8][scrollY / 16 + 5][2] = 1;
  }
  EXPECT_EQ(acting, 189);
  EXPECT_EQ(bombing, 0);
  EXPECT_EQ(bombs, 6);
  EXPECT_EQ(SoundPlays(kSoundBomb), 1);
  for (const Actor& e : enemies) EXPECT_EQ(e.flag, 0);
  EXPECT_EQ(score, 189 * 100 + 100);
}
