// Pool rules of the spawners and the geometry helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "tests/game/pool_setup.h"

namespace {

// Occupies the first `used` records of a pool.
void Occupy(Actor* pool, int used) {
  for (int i = 0; i < used; i++) pool[i].flag = 1;
}

}  // namespace

TEST(CoreActorPools, FullPoolDropsRequestAndFirstFreeIsTaken) {
  Occupy(Tama, kBulletCount - 1);
  // A three-shot volley with one record left: one shot lands in the last record.
  for (int i = 0; i < 3; i++) SpawnBullet(10, 20, 4, 4, 10, 90, 0, 0, 20);
  EXPECT_EQ(CountInUse(Tama, kBulletCount), kBulletCount);
  EXPECT_DOUBLE_EQ(Tama[kBulletCount - 1].x, 10);
  EXPECT_EQ(Tama[kBulletCount - 1].damage, 20);

  // A hole in the middle is taken before anything after it.
  Tama[5].flag = 0;
  Tama[700].flag = 0;
  SpawnBullet(1, 2, 3, 4, 5, 6, 1, 0, 7);
  EXPECT_EQ(Tama[5].flag, 1);
  EXPECT_EQ(Tama[700].flag, 0);
}

TEST(CoreActorPools, SpawnersWriteOnlyTheirOwnFields) {
  // A record's previous occupant leaves values the spawner must not touch, and the spawner
  // must reset those its table names (orbit of a kind-4 bullet, animation of an explosion).
  Actor stale;
  std::memset(&stale, 0, sizeof stale);
  stale.timer = 77;
  stale.frame = 9;
  stale.radius = 33;
  stale.hp = 55;
  stale.sweep = 4;
  stale.age = 12;

  Tama[0] = stale;
  SpawnBullet(1.5, 2.5, 6, 7, 3, 45.25, 4, 1, 20);
  EXPECT_EQ(Tama[0].flag, 1);
  EXPECT_DOUBLE_EQ(Tama[0].angle, 45.25);
  EXPECT_EQ(Tama[0].turn, 1);
  EXPECT_EQ(Tama[0].frame, 0);
  EXPECT_EQ(Tama[0].radius, 0);
  EXPECT_EQ(Tama[0].timer, 77);  // kept
  EXPECT_EQ(Tama[0].hp, 55);     // kept

  explosions[0] = stale;
  SpawnExplosion(3, 4, 2, 1);
  EXPECT_EQ(explosions[0].timer, 0);
  EXPECT_EQ(explosions[0].frame, 0);
  EXPECT_EQ(explosions[0].delay, 2);
  EXPECT_EQ(explosions[0].kind, 1);
  EXPECT_EQ(explosions[0].radius, 33);  // kept

  enemies[0] = stale;
  srand(99);
  int expectBase = rand() % 240;
  srand(99);
  SpawnEnemy(8, 9, 32, 30, 4, 100, 1);
  EXPECT_EQ(enemies[0].type, 4);
  EXPECT_EQ(enemies[0].kind, 1);
  EXPECT_EQ(enemies[0].hp, 100);
  EXPECT_EQ(enemies[0].base, expectBase);
  EXPECT_EQ(enemies[0].timer, 77);  // kept: the enemy's own routines count from there
  EXPECT_EQ(enemies[0].sweep, 4);

  bombBlast = stale;
  StartBombBlast(5, 6, 3);
  EXPECT_EQ(bombBlast.flag, 1);
  EXPECT_EQ(bombBlast.timer, 0);
  EXPECT_EQ(bombBlast.frame, 0);
  EXPECT_EQ(bombBlast.delay, 3);
  EXPECT_EQ(bombBlast.radius, 33);

  missiles[0] = stale;
  missileSmoke[0] = 6;
  weapon = 2;
  SpawnMissile(128, 320, 5, 270);
  EXPECT_EQ(missiles[0].damage, 50);
  EXPECT_EQ(missiles[0].age, 0);
  EXPECT_EQ(missiles[0].heading, 270);
  EXPECT_EQ(missiles[0].timer, 77);
  EXPECT_EQ(missileSmoke[0], 6);  // the smoke counter runs on from the last missile

  items[0] = stale;
  itemBlink[0] = 8;
  SpawnItem(30, 40, 1);
  EXPECT_EQ(items[0].kind, 1);
  EXPECT_EQ(items[0].timer, 77);
  EXPECT_EQ(itemBlink[0], 8);  // so does the kind-change counter
}

TEST(CoreActorPools, SpawnItemFillsEveryFreeRecord) {
  struct Case {
    int used;      // records already in use (from index 0)
    int expected;  // records holding the new item afterwards
  } cases[] = {{0, 10}, {7, 3}, {10, 0}};
  for (const Case& c : cases) {
    std::memset(items, 0, sizeof items);
    Occupy(items, c.used);
    SpawnItem(40, 50, 2);
    int withItem = 0;
    for (int i = 0; i < kItemCount; i++) {
      if (items[i].flag == 1 && items[i].kind == 2 && items[i].x == 40 && items[i].y == 50) withItem++;
    }
    EXPECT_EQ(withItem, c.expected) << "with " << c.used << " in use";
    EXPECT_EQ(CountInUse(items, kItemCount), kItemCount) << c.used;
  }
}

TEST(CoreActorPools, TwoRecordEnemyWithOneFreeRecordKeepsTheBody) {
  Occupy(enemies, kEnemyCount - 1);
  SpawnEnemy(1, 2, 64, 64, 5, 800, 0);
  SpawnEnemy(1, 2, 32, 32, 5, 100, 1);
  EXPECT_EQ(enemies[kEnemyCount - 1].kind, 0);
  EXPECT_EQ(enemies[kEnemyCount - 1].hp, 800);
}

TEST(CoreActorPools, SingleRecordSpawnersOnlyWhileFree) {
  stage = 2;
  SpawnBoss(10, 20, 100, 80, 3000);
  EXPECT_EQ(bosses[1].flag, 1);
  EXPECT_EQ(bosses[0].flag, 0);
  // Repeated every frame while the boss lives: nothing changes.
  bosses[1].hp = 1234;
  bosses[1].x = 55;
  SpawnBoss(10, 20, 100, 80, 3000);
  EXPECT_EQ(bosses[1].hp, 1234);
  EXPECT_DOUBLE_EQ(bosses[1].x, 55);
  // Once freed, the next call fills it again.
  bosses[1].flag = 0;
  SpawnBoss(10, 20, 100, 80, 3000);
  EXPECT_EQ(bosses[1].hp, 3000);

  StartBombBlast(1, 1, 2);
  bombBlast.frame = 5;
  StartBombBlast(9, 9, 7);
  EXPECT_EQ(bombBlast.frame, 5);
  EXPECT_EQ(bombBlast.delay, 2);
}

TEST(CoreActorPools, MissileNeedsAWeapon) {
  weapon = 0;
  SpawnMissile(128, 320, 5, 270);
  EXPECT_EQ(CountInUse(missiles, kMissileCount), 0);
  weapon = 1;
  SpawnMissile(128, 320, 5, 270);
  EXPECT_EQ(missiles[0].flag, 1);
}

TEST(CoreActorPools, SparkDrawsAngleSpeedLifeInOrder) {
  srand(4242);
  int a = rand() % 360;
  int s = rand() % 10 + 1;
  int t = rand() % 30;
  int next = rand();
  srand(4242);
  SpawnSpark(7, 8);
  EXPECT_DOUBLE_EQ(sparks[0].angle, a);
  EXPECT_EQ(sparks[0].speed, s);
  EXPECT_EQ(sparks[0].timer, t);
  EXPECT_EQ(rand(), next);  // exactly three draws

  // A full spark pool draws nothing.
  Occupy(sparks, kSparkCount);
  srand(4242);
  SpawnSpark(7, 8);
  srand(4242);
  int first = rand();
  srand(4242);
  SpawnSpark(7, 8);
  EXPECT_EQ(rand(), first);
}

TEST(CoreActorPools, FullEnemyPoolDrawsNothingFromTheGenerator) {
  Occupy(enemies, kEnemyCount);
  srand(4242);
  int first = rand();
  srand(4242);
  SpawnEnemy(1, 2, 32, 32, 1, 100, 0);
  EXPECT_EQ(rand(), first);
}

TEST(CoreGeometry, AngleTowardFromOrigin) {
  struct Case {
    int toX, toY;
    double expected;
  } cases[] = {
      {0, -10, 89.9999985}, {0, 10, 270.0000015}, {-10, 0, 180.0},
      {10, 0, -0.0000031},  {0, 0, 180.0},        {10, -10, 44.9999977},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AngleToward(0, 0, c.toX, c.toY), c.expected, 1e-7) << c.toX << "," << c.toY;
  }
  EXPECT_EQ(AngleToward(0, 0, -10, 0), 180.0);
  // Truncated to whole degrees, straight right is 0.
  EXPECT_EQ(static_cast<int>(AngleToward(0, 0, 10, 0)), 0);
}

TEST(CoreGeometry, PointDistanceAndStrictOverlap) {
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(PointDistance(3, 4, 0, 0), 5.0);

  struct Case {
    int a[4], b[4];
    int expected;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, 0},  // shared edge
      {{0, 0, 10, 10}, {10, 10, 20, 20}, 0},  // shared corner
      {{0, 0, 10, 10}, {9, 9, 20, 20}, 1},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, 1},      // inside
      {{0, 0, 10, 10}, {0, 10, 10, 20}, 0},   // touching below
      {{0, 0, 10, 10}, {30, 30, 40, 40}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RectsOverlap(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.expected);
    EXPECT_EQ(RectsOverlap(c.b[0], c.b[1], c.b[2], c.b[3], c.a[0], c.a[1], c.a[2], c.a[3]), c.expected);
  }
}
