// Missiles: steering by the held weapon, movement and bounds, smoke, and hits on enemies.
#include <gtest/gtest.h>

#include "game/actor.h"
#include "game/missiles.h"
#include "game/play_state.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

void SetUpPlay(int held) {
  weapon = held;
  stage = 1;
  scrollX = 0;
  scrollY = 2000;
  paused = 0;
  playerX = 120;
  playerY = 300;
}

// A missile in flight: speed 5, 50 damage.
Actor& LaunchMissile(int index, double x, double y, int heading) {
  Actor& m = PlaceMissile(index, x, y, 50);
  m.speed = 5;
  m.heading = heading;
  return m;
}

// A craft with 1000 hit points.
Actor& PlaceSturdyEnemy(int index, double x, double y) {
  Actor& e = PlaceEnemy(index, x, y, 1, 0);
  e.hp = 1000;
  return e;
}

}  // namespace

TEST(MissileMotion, StraightUpWithoutAWeaponAndFrozenWhilePaused) {
  SetUpPlay(0);
  Actor& m = LaunchMissile(0, 100, 200, 96);
  MoveMissiles();
  EXPECT_EQ(m.heading, 270);
  EXPECT_NEAR(m.x, 100, 1e-6);
  EXPECT_NEAR(m.y, 195, 1e-6);
  EXPECT_EQ(m.age, 1);

  // A pause stops only the move: damage, age and acceleration go on.
  weapon = 2;
  paused = 1;
  for (int f = 0; f < 6; f++) MoveMissiles();
  EXPECT_NEAR(m.y, 195, 1e-6);
  EXPECT_EQ(m.age, 7);
  EXPECT_EQ(m.speed, 6);
}

TEST(MissileMotion, DamageDecaysToFive) {
  SetUpPlay(0);
  paused = 1;
  Actor& m = LaunchMissile(0, 100, 200, 270);
  for (int f = 1; f <= 44; f++) MoveMissiles();
  EXPECT_EQ(m.damage, 6);
  MoveMissiles();
  EXPECT_EQ(m.damage, 5);
  for (int f = 0; f < 10; f++) MoveMissiles();
  EXPECT_EQ(m.damage, 5);
}

// The acceleration counter is shared: one gain per six missile updates, passed from missile
// to missile.
TEST(MissileMotion, AccelerationGainsPassAlongTheMissiles) {
  SetUpPlay(2);
  for (int i = 0; i < 5; i++) LaunchMissile(i, 20 + 40 * i, 300, 270);
  MoveMissiles();
  MoveMissiles();
  EXPECT_EQ(missiles[0].speed, 6) << "the sixth update";
  for (int i = 1; i < 5; i++) EXPECT_EQ(missiles[i].speed, 5);
  for (int f = 0; f < 4; f++) MoveMissiles();
  for (int i = 0; i < 5; i++) EXPECT_EQ(missiles[i].speed, 6) << "missile " << i;
}

TEST(MissileMotion, BoundsFreeOnlyBeyondTheEdges) {
  struct Case {
    double x, y;
    int flag;
  };
  SetUpPlay(0);
  scrollX = 40;
  paused = 1;  // hold them where they are placed
  const Case cases[] = {{0, 100, 1},   {-0.1, 100, 0}, {360, 100, 1}, {360.1, 100, 0},
                        {100, 0, 1},   {100, -0.1, 0}, {100, 320, 1}, {100, 320.1, 0}};
  for (int i = 0; i < 8; i++) LaunchMissile(i, cases[i].x, cases[i].y, 270);
  MoveMissiles();
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(missiles[i].flag, cases[i].flag) << "at " << cases[i].x << ", " << cases[i].y;
    EXPECT_EQ(missiles[i].age, 1) << "a freed missile counts its frame too";
  }
}

// One homing step toward a target at a given offset from the missile.
TEST(MissileHoming, TurnsSixDegreesTheShorterWay) {
  struct Case {
    int heading;
    double dx, dy;  // target's top-left relative to the missile's (y grows downward)
    int expected;
  };
  const Case cases[] = {
      {270, 0, -50, 270},    // dead ahead
      {270, 0.5, -50, 270},  // within a degree: no turn
      {270, -0.5, -50, 270},
      {270, 0, 50, 276},     // exactly behind: +6
      {90, 0, -50, 96},      // exactly behind the other way: +6
      {270, 50, 0, 276},     // d = -270
      {0, 0, -50, 354},      // d = 270, wraps below 0
      {354, 50, 0, 0},       // d = -354, wraps at 360
      {270, -50, -20, 264},  // d = -68
      {180, -50, -5, 186},   // d = 5.7 truncates to 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " dx " << c.dx << " dy " << c.dy);
    SetUpPlay(1);
    paused = 1;
    Actor& m = LaunchMissile(0, 150, 150, c.heading);
    PlaceSturdyEnemy(0, 150 + c.dx, 150 + c.dy);
    MoveMissiles();
    EXPECT_EQ(homingTarget, 0);
    EXPECT_EQ(m.heading, c.expected);
  }
}

// The farthest enemy from the ship is the target (the lower index on a tie); only missiles of
// 60 frames or less choose it.
TEST(MissileHoming, TargetIsTheFarthestEnemyChosenByYoungMissiles) {
  SetUpPlay(1);
  playerX = 0.9;
  playerY = 0.9;
  paused = 1;
  PlaceSturdyEnemy(0, 30, 40);    // 50 from the ship
  PlaceSturdyEnemy(2, 60, 80);    // 100
  PlaceSturdyEnemy(4, 80, 60);    // 100, tie
  PlaceSturdyEnemy(5, 10, 20.5);  // truncated: 22.36
  Actor& old = LaunchMissile(0, 150, 150, 270);
  old.age = 61;
  MoveMissiles();
  EXPECT_EQ(homingTarget, 0) << "a missile past 60 frames keeps the target";
  EXPECT_EQ(old.heading, 264) << "and still steers toward it";

  old.age = 60;
  MoveMissiles();
  EXPECT_EQ(homingTarget, 2);

  // With no enemy in use the target keeps its value and its record its last position.
  for (Actor& e : enemies) e.flag = 0;
  enemies[2].x = 150;
  enemies[2].y = 300;
  old.heading = 0;
  MoveMissiles();
  EXPECT_EQ(homingTarget, 2);
  EXPECT_EQ(old.heading, 6);
}

TEST(MissileHoming, NoTurnWhileTheBossIsInPlay) {
  SetUpPlay(1);
  stage = 2;
  paused = 1;
  bosses[1].flag = 1;
  Actor& m = LaunchMissile(0, 150, 150, 270);
  PlaceSturdyEnemy(3, 150, 250);
  MoveMissiles();
  EXPECT_EQ(m.heading, 270);
  EXPECT_EQ(homingTarget, 3) << "the target is still chosen";
  bosses[0].flag = 1;
  bosses[1].flag = 0;  // another stage's boss does not count
  MoveMissiles();
  EXPECT_EQ(m.heading, 276);
}

// Each record puffs on every sixth draw, its count carrying over from earlier missiles; the
// puff's kind is the weapon, and none comes without one.
TEST(MissileDraw, SmokeEverySixthFrameOfItsRecord) {
  SetUpPlay(1);
  scrollX = 30;
  LaunchMissile(0, 100, 200, 270);
  missileSmoke[1] = 4;
  LaunchMissile(1, 150, 200, 270);
  DrawMissiles();
  EXPECT_EQ(explosions[0].flag, 0);
  DrawMissiles();
  ASSERT_EQ(explosions[0].flag, 1);
  EXPECT_DOUBLE_EQ(explosions[0].x, 150) << "at the missile's own stage x";
  EXPECT_EQ(explosions[0].kind, 1);
  EXPECT_EQ(explosions[0].delay, 1);
  for (int f = 0; f < 4; f++) DrawMissiles();
  ASSERT_EQ(explosions[1].flag, 1);
  EXPECT_DOUBLE_EQ(explosions[1].x, 100);
  weapon = 2;
  for (int f = 0; f < 6; f++) DrawMissiles();
  EXPECT_EQ(explosions[2].kind, 2);
  weapon = 0;
  for (Actor& e : explosions) e.flag = 0;
  for (int f = 0; f < 12; f++) DrawMissiles();
  for (const Actor& e : explosions) EXPECT_EQ(e.flag, 0);
}

// The lower-index missile destroys the enemy outright and is freed; the other flies on and may
// hit a later enemy. A touch is no hit. A turret base leaves its crater; its gun stays.
TEST(MissileHits, DestroyEnemiesOutright) {
  SetUpPlay(1);
  scrollX = 30;
  scrollY = 1000;
  PlaceSturdyEnemy(0, 100, 100);
  Actor& base = PlaceSturdyEnemy(1, 104, 110);
  base.type = 4;
  base.w = 16;
  base.h = 16;
  Actor& gun = PlaceSturdyEnemy(2, 300, 300);
  gun.type = 4;
  gun.kind = 1;
  LaunchMissile(0, 68, 100, 270);   // touches enemy 0
  LaunchMissile(1, 80, 110, 270);   // overlaps enemy 0
  LaunchMissile(2, 90, 112, 270);   // overlaps enemies 0 and 1
  HitEnemiesWithMissiles();
  EXPECT_EQ(enemies[0].flag, 0);
  EXPECT_EQ(base.flag, 0);
  EXPECT_EQ(gun.flag, 1);
  EXPECT_EQ(missiles[0].flag, 1);
  EXPECT_EQ(missiles[1].flag, 0);
  EXPECT_EQ(missiles[2].flag, 0);
  EXPECT_EQ(score, 200);
  EXPECT_DOUBLE_EQ(explosions[0].x, 80) << "at the missile, not moved by scrollX";
  EXPECT_DOUBLE_EQ(explosions[1].x, 90);
  EXPECT_EQ(explosions[1].delay, 5);
  // col 104 / 16 = 6, row (1000 + 110 + 32) / 16 = 71
  EXPECT_EQ(stageMap[6][71][0], 16);
  EXPECT_EQ(stageMap[7][72][0], 43);
}

namespace {

class MissileDrawTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    SetUpPlay(1);
    itemImage = LoadCodedImage(WorkDir() + "/item.bmp", 768, 192, 3);
    scrollX = 20;
  }
};

}  // namespace

// The sprite column follows the heading; the row follows the weapon held now.
TEST_F(MissileDrawTest, SpriteByHeadingAndWeapon) {
  struct Case {
    int held, heading, sx, sy;
  };
  const Case cases[] = {{1, 270, 576, 64}, {2, 270, 576, 128}, {0, 270, 576, 128}, {1, 100, 192, 64},
                        {1, 359, 736, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.held << " heading " << c.heading);
    Clear();
    weapon = c.held;
    LaunchMissile(0, 60.5, 30.5, c.heading);
    DrawMissiles();
    Probe p = At(40 + 1, 30 + 2);
    ASSERT_TRUE(p.coded);
    EXPECT_EQ(p.x, c.sx + 1);
    EXPECT_EQ(p.y, c.sy + 2);
    EXPECT_FALSE(At(40 + 32, 40).coded);
  }
}
