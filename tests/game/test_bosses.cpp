// The bosses' phases and fire, the hits of shots and missiles, and the death sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/actor.h"
#include "game/bosses.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

// A freshly spawned boss of the given stage, with the ship vulnerable below it.
Actor& SpawnStageBoss(int stageNumber, int level) {
  stage = stageNumber;
  difficulty = level;
  playerW = 32;
  playerH = 32;
  playerX = 104;
  playerY = 280;
  invulnerable = 0;
  paused = 0;
  bombing = 0;
  Actor& b = PlaceActor(bosses[stageNumber - 1], 120, stageNumber == 1 ? -120 : -135);
  b.w = stageNumber == 1 ? 160 : 172;
  b.h = stageNumber == 1 ? 120 : 135;
  b.hp = stageNumber == 1 ? 25000 : 30000;
  return b;
}

// Runs the boss until its phase changes; returns the frames that took.
int FramesInPhase(const Actor& b) {
  int start = b.timer;
  int frames = 0;
  while (b.timer == start && frames < 1000) {
    UpdateBoss();
    frames++;
  }
  return frames;
}

std::vector<Actor> TakeBullets() {
  std::vector<Actor> out;
  for (Actor& t : Tama) {
    if (t.flag == 1) {
      out.push_back(t);
      t.flag = 0;
    }
  }
  return out;
}

double BossAimAt(const Actor& b) {
  int fx = (int)(b.x + 80), fy = (int)(b.y + 48);
  int tx = (int)(playerX + 16), ty = (int)(playerY + 16);
  return 180.0 - std::atan2((double)(fy - ty), (double)(fx - tx)) * 57.295780490442965;
}

}  // namespace

TEST(BossPhases, EntryThenTheCycleOfThreePhases) {
  for (int s = 1; s <= 2; s++) {
    SCOPED_TRACE(testing::Message() << "stage " << s);
    Actor& b = SpawnStageBoss(s, 1);
    EXPECT_EQ(FramesInPhase(b), 121);
    EXPECT_DOUBLE_EQ(b.y, s == 1 ? 1 : -14);
    EXPECT_EQ(b.timer, 1);
    EXPECT_EQ(FramesInPhase(b), 241);
    EXPECT_EQ(b.timer, 2);
    EXPECT_EQ(FramesInPhase(b), 61);
    EXPECT_EQ(b.timer, 3);
    EXPECT_EQ(FramesInPhase(b), 301);
    EXPECT_EQ(b.timer, 1);
    EXPECT_EQ(b.delay, 0);
    EXPECT_EQ(b.frame, 0);
    EXPECT_EQ(b.radius, 0);
    EXPECT_EQ(b.sweep, 0);
    EXPECT_DOUBLE_EQ(b.x, 120) << "only the Hard stage-1 boss moves after its entry";
    TakeBullets();
  }
}

TEST(BossPhases, NothingRunsWhilePausedOrWithoutABoss) {
  Actor& b = SpawnStageBoss(1, 1);
  paused = 1;
  for (int f = 0; f < 200; f++) UpdateBoss();
  EXPECT_DOUBLE_EQ(b.y, -120);
  EXPECT_EQ(b.delay, 0);

  // Stages without a boss record leave every record alone.
  paused = 0;
  for (int s : {0, 3}) {
    stage = s;
    UpdateBoss();
    DrawBoss();
    HitBossWithShots();
    HitBossWithMissiles();
    bossDown = 1;
    RunBossDeath();
  }
  EXPECT_EQ(bossDeathTimer, 0);
  EXPECT_DOUBLE_EQ(b.y, -120);
}

// Stage 1, phase 1: the two streams turn 30 degrees a frame in opposite senses; the aimed
// shot leaves every 21st frame.
TEST(BossFire, StreamsAndAimedShot) {
  Actor& b = SpawnStageBoss(1, 1);
  for (int f = 0; f < 121; f++) UpdateBoss();
  std::vector<double> left, right;
  std::vector<int> aimedFrames;
  for (int f = 1; f <= 42; f++) {
    double aim = BossAimAt(b);
    UpdateBoss();
    std::vector<Actor> shots = TakeBullets();
    ASSERT_GE(shots.size(), 2u);
    EXPECT_DOUBLE_EQ(shots[0].x, b.x + 39);
    EXPECT_DOUBLE_EQ(shots[1].x, b.x + 123);
    EXPECT_DOUBLE_EQ(shots[0].y, b.y + 79);
    EXPECT_EQ(shots[0].kind, 1);
    EXPECT_EQ(shots[0].w, 16);
    left.push_back(shots[0].angle);
    right.push_back(shots[1].angle);
    if (shots.size() == 3) {
      aimedFrames.push_back(f);
      EXPECT_EQ(shots[2].kind, 2);
      EXPECT_DOUBLE_EQ(shots[2].x, b.x + 80);
      EXPECT_DOUBLE_EQ(shots[2].y, b.y + 48);
      EXPECT_NEAR(shots[2].angle, aim, 1e-9);
    }
  }
  EXPECT_EQ(std::vector<double>(left.begin(), left.begin() + 14),
            (std::vector<double>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360, 0, 30}));
  EXPECT_EQ(std::vector<double>(right.begin(), right.begin() + 14),
            (std::vector<double>{360, 330, 300, 270, 240, 210, 180, 150, 120, 90, 60, 30, 0, 360}));
  EXPECT_EQ(aimedFrames, (std::vector<int>{21, 42}));
}

// The bomb holds every pattern, invulnerability all but the streams; a held aimed shot
// leaves on the first frame it is allowed.
TEST(BossFire, BombAndInvulnerabilityHoldFire) {
  Actor& b = SpawnStageBoss(1, 1);
  for (int f = 0; f < 121; f++) UpdateBoss();
  bombing = 1;
  for (int f = 1; f <= 25; f++) UpdateBoss();
  EXPECT_TRUE(TakeBullets().empty());
  EXPECT_EQ(b.sweep, 25) << "the counter runs on under the bomb";
  bombing = 0;
  invulnerable = 1;
  UpdateBoss();
  EXPECT_EQ(TakeBullets().size(), 2u) << "the streams fire at an invulnerable ship";
  invulnerable = 0;
  UpdateBoss();
  EXPECT_EQ(TakeBullets().size(), 3u);
  EXPECT_EQ(b.sweep, 0);

  // Phase 3 and the stage-2 patterns are held by either.
  b.timer = 3;
  invulnerable = 1;
  for (int f = 0; f < 10; f++) UpdateBoss();
  EXPECT_TRUE(TakeBullets().empty());
  Actor& b2 = SpawnStageBoss(2, 1);
  b2.timer = 3;
  bombing = 1;
  for (int f = 0; f < 10; f++) UpdateBoss();
  EXPECT_TRUE(TakeBullets().empty());
}

// What each pattern does under the bomb and at an invulnerable ship, counted over enough frames
// of its phase for each pattern to fall due.
TEST(BossFire, HoldRulesByPattern) {
  struct Case {
    const char* name;
    int stageNumber, phase, frames;
    int free, underBomb, atInvulnerable;  // bullets fired
  };
  const Case cases[] = {
      {"streams and aimed shot", 1, 1, 21, 43, 0, 42},
      {"sweeps", 1, 3, 10, 10, 0, 0},
      {"fan", 2, 1, 61, 5, 0, 0},
      {"spirals", 2, 3, 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    for (int hold = 0; hold < 3; hold++) {
      SCOPED_TRACE(testing::Message() << c.name << (hold == 1 ? " under the bomb" : "")
                                      << (hold == 2 ? " at an invulnerable ship" : ""));
      Actor& b = SpawnStageBoss(c.stageNumber, 1);
      b.timer = c.phase;
      b.y = 1;
      bombing = hold == 1;
      invulnerable = hold == 2;
      int fired = 0;
      for (int f = 0; f < c.frames; f++) {
        UpdateBoss();
        fired += (int)TakeBullets().size();
      }
      EXPECT_EQ(fired, hold == 0 ? c.free : hold == 1 ? c.underBomb : c.atInvulnerable);
      EXPECT_EQ(b.timer, c.phase) << "the phase runs on either way";
    }
  }
}

// The circle angle counts on every difficulty, is cleared only when a phase 1 ends, and so
// carries into the next stage-1 boss.
TEST(BossPhases, CircleAngleCarriesIntoTheNextBoss) {
  Actor& first = SpawnStageBoss(1, 1);
  for (int f = 0; f < 121 + 50; f++) UpdateBoss();
  EXPECT_EQ(circleAngle, 50);
  EXPECT_DOUBLE_EQ(first.x, 120) << "only on Hard does the boss follow it";
  TakeBullets();

  Actor& next = SpawnStageBoss(1, 2);
  for (int f = 0; f < 121 + 1; f++) UpdateBoss();
  EXPECT_EQ(circleAngle, 51);
  EXPECT_DOUBLE_EQ(next.x, 110 + 10 * std::sin(51 * 0.0174532925));
  EXPECT_DOUBLE_EQ(next.y, 10 * std::cos(51 * 0.0174532925));
}

TEST(BossPhases, HardStageOneBossRunsItsCircle) {
  Actor& b = SpawnStageBoss(1, 2);
  for (int f = 0; f < 121; f++) UpdateBoss();
  EXPECT_DOUBLE_EQ(b.y, 1);
  UpdateBoss();
  EXPECT_NEAR(b.x, 110.17, 0.005);
  EXPECT_NEAR(b.y, 10.00, 0.005);
  while (b.timer == 1) UpdateBoss();
  EXPECT_NEAR(b.x, 101.25, 0.005);
  EXPECT_NEAR(b.y, -4.85, 0.005);
  EXPECT_EQ(circleAngle, 0);
  EXPECT_EQ(b.frame, 210);
  EXPECT_EQ(b.sweep, 9);
  while (b.timer != 1) UpdateBoss();
  EXPECT_NEAR(b.x, 101.25, 0.005) << "phases 2 and 3 keep the place";
  UpdateBoss();
  EXPECT_NEAR(b.x, 110.17, 0.005);
}

// Stage 1, phase 3: one bullet a frame on the active sweep; the sweep switches every 31 frames
// and each phase 3 starts on the other sweep.
TEST(BossFire, SweepsAlternate) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    sweepToggle = 0;
    Actor& b = SpawnStageBoss(1, level);
    while (b.timer != 3) UpdateBoss();
    TakeBullets();
    std::vector<double> angles;
    for (int f = 1; f <= 301; f++) {
      UpdateBoss();
      std::vector<Actor> shots = TakeBullets();
      ASSERT_EQ(shots.size(), 1u) << "frame " << f;
      EXPECT_EQ(shots[0].kind, 2);
      angles.push_back(shots[0].angle);
    }
    EXPECT_EQ(angles[0], 228);
    EXPECT_EQ(angles[8], 0) << "354 + 18 wraps to 0";
    EXPECT_EQ(angles[30], level == 0 ? 33 : 27) << "frame 31 switches to the second sweep";
    EXPECT_EQ(angles[29], 0);
    EXPECT_EQ(angles[61], 18) << "frame 62 goes back to the first sweep where it stopped";
    EXPECT_EQ(sweepToggle, 1) << "nine switches in one phase 3";
    EXPECT_EQ(b.timer, 1);
  }
}

TEST(BossFire, StageTwoFansAndSpirals) {
  Actor& b = SpawnStageBoss(2, 1);
  for (int f = 0; f < 121; f++) UpdateBoss();
  std::vector<int> fanFrames;
  for (int f = 1; f <= 241; f++) {
    double aim = BossAimAt(b);
    UpdateBoss();
    std::vector<Actor> shots = TakeBullets();
    if (shots.empty()) continue;
    fanFrames.push_back(f);
    ASSERT_EQ(shots.size(), 5u);
    const double offsets[5] = {30, 15, 0, -15, -30};
    for (int k = 0; k < 5; k++) {
      EXPECT_NEAR(shots[k].angle, aim + offsets[k], 1e-9);
      EXPECT_DOUBLE_EQ(shots[k].x, b.x + 39);
      EXPECT_DOUBLE_EQ(shots[k].y, b.y + 79);
      EXPECT_EQ(shots[k].kind, 1);
    }
  }
  EXPECT_EQ(fanFrames, (std::vector<int>{61, 122, 183}));
  EXPECT_EQ(b.timer, 2);

  for (int f = 0; f < 61; f++) UpdateBoss();
  EXPECT_TRUE(TakeBullets().empty());
  int pairs = 0;
  for (int f = 1; f <= 301; f++) {
    UpdateBoss();
    std::vector<Actor> shots = TakeBullets();
    if (shots.empty()) continue;
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(f % 2, 0);
    EXPECT_EQ(shots[0].kind, 4);
    EXPECT_EQ(shots[0].turn, 0);
    EXPECT_EQ(shots[1].turn, 1);
    EXPECT_EQ(shots[0].angle, 0);
    pairs++;
  }
  EXPECT_EQ(pairs, 150);
  EXPECT_EQ(b.timer, 1);
}

// Shots are not freed: one that overlaps hits on every frame. Zero hit points do not kill;
// every hit after the kill adds its own explosion.
TEST(BossHits, ShotsHitEveryFrameAndKillBelowZero) {
  Actor& b = SpawnStageBoss(1, 1);
  b.y = 1;
  b.hp = 40;
  PlaceShot(0, 150, 50, 20);
  HitBossWithShots();
  HitBossWithShots();
  EXPECT_EQ(Tama[0].flag, 1);
  EXPECT_EQ(b.hp, 0);
  EXPECT_EQ(bossDown, 0);
  EXPECT_EQ(sparks[1].flag, 1);
  EXPECT_EQ(score, 0);

  Tama[0].damage = 1;
  PlaceShot(1, 160, 60, 3);
  Actor& enemyBullet = PlaceShot(2, 160, 60, 50);
  enemyBullet.kind = 1;
  HitBossWithShots();
  EXPECT_EQ(b.hp, -4);
  EXPECT_EQ(bossDown, 1);
  EXPECT_EQ(CountInUse(explosions, kExplosionCount), 2);
  EXPECT_DOUBLE_EQ(explosions[1].x, 160);
  EXPECT_DOUBLE_EQ(explosions[1].y, 60);
  EXPECT_EQ(bossFlash, 0) << "four hits flip the flash four times";
}

TEST(BossHits, ShotThatOnlyTouchesMisses) {
  Actor& b = SpawnStageBoss(1, 1);
  b.y = 1;
  PlaceShot(0, 110, 50, 20);  // right edge 120 on the boss's left edge
  PlaceShot(1, 150, 121, 20);  // top on the boss's bottom edge
  HitBossWithShots();
  EXPECT_EQ(b.hp, 25000);
}

// The missile pass stops at the first free record; each hit frees its missile and a kill adds
// a second explosion.
TEST(BossHits, MissilesUpToTheFirstFreeRecord) {
  Actor& b = SpawnStageBoss(2, 1);
  b.y = -14;
  b.hp = 60;
  PlaceMissile(0, 130, 0, 50);
  PlaceMissile(1, 0, 200, 50);  // misses: no overlap
  PlaceMissile(2, 200, 50, 20);
  PlaceMissile(4, 200, 60, 50);  // behind the free record 3
  HitBossWithMissiles();
  EXPECT_EQ(missiles[0].flag, 0);
  EXPECT_EQ(missiles[1].flag, 1);
  EXPECT_EQ(missiles[2].flag, 0);
  EXPECT_EQ(missiles[4].flag, 1);
  EXPECT_EQ(b.hp, -10);
  EXPECT_EQ(bossDown, 1);
  EXPECT_EQ(CountInUse(explosions, kExplosionCount), 3);
  EXPECT_DOUBLE_EQ(explosions[2].x, 200);

  // Touching edges do not count; the test is on unrounded positions.
  b.hp = 100;
  PlaceMissile(0, 120 - 32, 0, 50);
  HitBossWithMissiles();
  EXPECT_EQ(missiles[0].flag, 1);
  PlaceMissile(0, 120 - 31.9, 0, 50);
  HitBossWithMissiles();
  EXPECT_EQ(missiles[0].flag, 0);
}

TEST(BossDeath, ExplosionsThenStageClearAfter120Frames) {
  Actor& b = SpawnStageBoss(1, 1);
  b.y = 1;
  bossDown = 1;
  scene = kScenePlay;
  std::vector<int> blastFrames;
  for (int f = 1; f <= 120; f++) {
    PlaceShot(f % 7, 0, 0, 1);
    int before = CountInUse(explosions, kExplosionCount);
    RunBossDeath();
    for (const Actor& t : Tama) ASSERT_EQ(t.flag, 0) << "frame " << f;
    if (CountInUse(explosions, kExplosionCount) > before) {
      blastFrames.push_back(f);
      const Actor& e = explosions[before];
      EXPECT_GE(e.x, b.x);
      EXPECT_LT(e.x, b.x + 160);
      EXPECT_GE(e.y, b.y);
      EXPECT_LT(e.y, b.y + 120);
    }
    if (f < 120) {
      EXPECT_EQ(scene, kScenePlay);
      EXPECT_EQ(b.flag, 1);
    }
  }
  EXPECT_EQ(blastFrames.size(), 19u);
  EXPECT_EQ(blastFrames.front(), 6);
  EXPECT_EQ(blastFrames.back(), 114);
  EXPECT_EQ(scene, kSceneResults);
  EXPECT_EQ(stageClear, 1);
  EXPECT_EQ(b.flag, 0);
  EXPECT_EQ(bossDeathTimer, 0);
  EXPECT_EQ(bossBlastTimer, 0);
  EXPECT_EQ(bossDown, 1) << "the next stage load clears it";
}

// A death sequence over a record that never got a size must not divide by zero.
TEST(BossDeath, UnsizedRecordDoesNotCrash) {
  stage = 2;
  bossDown = 1;
  for (int f = 0; f < 10; f++) RunBossDeath();
  EXPECT_EQ(CountInUse(explosions, kExplosionCount), 1);
}

namespace {

class BossDrawTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    bossImage1 = LoadCodedImage(WorkDir() + "/boss1.bmp", 160, 240, 1);
    bossImage2 = LoadCodedImage(WorkDir() + "/boss2.bmp", 172, 270, 2);
    NumberSoundHandles();
    scrollX = 20;
  }
};

}  // namespace

TEST_F(BossDrawTest, EachStageDrawsItsOwnPicture) {
  struct Case {
    int stageNumber, tag, w, h;
  };
  for (const Case& c : {Case{1, 1, 160, 120}, Case{2, 2, 172, 135}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stageNumber);
    Clear();
    Actor& b = SpawnStageBoss(c.stageNumber, 1);
    b.x = 60.5;  // drawn at 40
    b.y = -10.5;  // drawn at -10
    DrawBoss();
    Probe top = At(40, 0);
    ASSERT_TRUE(top.coded);
    EXPECT_EQ(top.tag, c.tag);
    EXPECT_EQ(top.x, 0);
    EXPECT_EQ(top.y, 10);
    Probe corner = At(40 + c.w - 1 < 240 ? 40 + c.w - 1 : 239, c.h - 11);
    EXPECT_EQ(corner.y, c.h - 1) << "the normal picture only";
    EXPECT_FALSE(At(40, c.h - 10).coded);
    b.flag = 0;
    Clear();
    DrawBoss();
    EXPECT_EQ(Lit(0, 0, 240, 320), 0);
  }
}

// Every hit flips the flash: the first hit after start draws the normal picture, the second
// the flash picture below it.
TEST_F(BossDrawTest, HitsAlternateNormalAndFlashPictures) {
  Actor& b = SpawnStageBoss(2, 1);
  b.x = 60;
  b.y = 0;
  TestClearCalls();
  std::vector<int> rows;
  for (int hit = 0; hit < 3; hit++) {
    Clear();
    PlaceShot(0, 100, 50, 1);
    HitBossWithShots();
    Probe p = At(45, 5);
    ASSERT_TRUE(p.coded);
    EXPECT_EQ(p.tag, 2);
    rows.push_back(p.y - 5);
  }
  EXPECT_EQ(rows, (std::vector<int>{0, 135, 0}));
  std::vector<KitCall> plays = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].handle, 100 + kSoundHit);
  EXPECT_EQ(sparks[2].flag, 1);
  EXPECT_EQ(b.hp, 30000 - 3);
}

TEST_F(BossDrawTest, MissileHitsAndDeathBlastsSoundTheExplosion) {
  Actor& b = SpawnStageBoss(1, 1);
  b.y = 1;
  TestClearCalls();
  PlaceMissile(0, 150, 50, 5);
  HitBossWithMissiles();
  bossDown = 1;
  for (int f = 0; f < 6; f++) RunBossDeath();
  std::vector<KitCall> plays = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].handle, 100 + kSoundExplosion);
  EXPECT_EQ(plays[1].handle, 100 + kSoundExplosion);
}

namespace {

class BossFrameTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    for (int& chip : mapChips) chip = -1;
    NumberSoundHandles();
    scene = kScenePlay;
    scrollY = 0;
    stageMusicStarted = 1;
    bossMusicStarted = 1;
    warningSoundStarted = 1;
    warningTimer = 100;
    moveX = 2;
    moveY = 2;
    lives = 3;
    fireWait = -1;
  }
};

}  // namespace

// While the boss dies, every new bullet (the ship's volley, the boss's own fire) is freed in
// the frame it is spawned, before the bullets are drawn.
TEST_F(BossFrameTest, DeathSequenceFreesBulletsOfTheirFirstFrame) {
  Actor& b = SpawnStageBoss(1, 1);
  b.timer = 1;
  b.y = 1;
  bossDown = 1;
  HoldKeys({kKeyZ});
  for (int f = 1; f <= 30; f++) {
    RunPlayFrame();
    for (const Actor& t : Tama) ASSERT_EQ(t.flag, 0) << "frame " << f;
  }
  EXPECT_GT(b.frame, 0) << "the boss goes on with its phases";
}

// A pause holds the boss's phases and fire, but it is still drawn and hit: a shot over it stays
// where it is with its damage and hits on every paused frame, and a missile hits once.
TEST_F(BossFrameTest, WhilePausedTheBossHoldsButIsHit) {
  bossImage1 = LoadCodedImage(WorkDir() + "/boss1.bmp", 160, 240, 1);
  Actor& b = SpawnStageBoss(1, 1);
  b.timer = 1;
  b.y = 1;
  b.delay = 10;
  paused = 1;
  Actor& shot = PlaceShot(0, 150, 50, 12);
  shot.speed = 10;
  shot.angle = 90;
  PlaceMissile(0, 200, 60, 50);
  for (int f = 0; f < 3; f++) RunPlayFrame();
  EXPECT_EQ(b.delay, 10);
  EXPECT_EQ(b.timer, 1);
  EXPECT_EQ(shot.flag, 1);
  EXPECT_DOUBLE_EQ(shot.y, 50);
  EXPECT_EQ(shot.damage, 12);
  for (int j = 1; j < kBulletCount; j++) ASSERT_EQ(Tama[j].flag, 0) << "the boss fires nothing";
  EXPECT_EQ(missiles[0].flag, 0);
  EXPECT_EQ(b.hp, 25000 - 3 * 12 - 49) << "the missile lost 1 damage before it hit";
  Probe p = At(130, 100);
  ASSERT_TRUE(p.coded) << "drawn while paused";
  EXPECT_EQ(p.tag, 1);
}

// The boss's death sequence ends after the ship's in the same frame: its stage results
// replace the game over.
TEST_F(BossFrameTest, StageResultsWinOverAGameOverInTheSameFrame) {
  Actor& b = SpawnStageBoss(1, 1);
  b.y = 1;
  bossDown = 1;
  bossDeathTimer = 119;
  lives = 0;
  playerHit = 1;
  deathTimer = 60;
  RunPlayFrame();
  EXPECT_EQ(lives, -1);
  EXPECT_EQ(scene, kSceneResults);
  EXPECT_EQ(stageClear, 1);
}
