// Enemy movement and fire, the player's shots against enemies, and the crater.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

// The play state as a stage leaves it once the ship is vulnerable.
void SetUpPlay(int level) {
  difficulty = level;
  playerW = 32;
  playerH = 32;
  playerX = 84;  // ship centre x 100
  playerY = 250;
  scrollX = 0;
  scrollY = 2000;
  invulnerable = 0;
  paused = 0;
  stage = 1;
}

std::vector<const Actor*> BulletsInUse() {
  std::vector<const Actor*> out;
  for (const Actor& b : Tama) {
    if (b.flag == 1) out.push_back(&b);
  }
  return out;
}

// Runs n enemy updates; returns the update numbers (from 1) on which a bullet left from
// (x + 16) of a gun at x.
std::vector<int> ShotFrames(int n, double gunX) {
  std::vector<int> frames;
  for (int f = 1; f <= n; f++) {
    UpdateEnemies();
    for (Actor& b : Tama) {
      if (b.flag == 1 && b.x == gunX + 16) {
        frames.push_back(f);
        b.flag = 0;
      }
    }
  }
  return frames;
}

}  // namespace

// The small craft volley on their 121st update; how many bullets depends on the difficulty
// and, for type 1 on Easy, on whether the ship is below.
TEST(EnemyFire, CraftVolleyByTypeAndDifficulty) {
  struct Case {
    int type;
    int level;
    bool shipBelow;
    std::vector<double> offsets;  // from the aim, in spawn order
  };
  const Case cases[] = {
      {1, 0, true, {0}},         {1, 0, false, {}},          {1, 1, false, {0, -30, 30}},
      {1, 2, true, {0, -30, 30}}, {2, 0, false, {0}},         {2, 2, true, {0, -30, 30}},
      {3, 0, false, {0}},        {3, 1, true, {0, 30, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level << " below "
                                    << c.shipBelow);
    std::memset(Tama, 0, sizeof Tama);
    SetUpPlay(c.level);
    playerY = c.shipBelow ? 250 : 0;
    Actor& e = PlaceEnemy(0, 100, 20, c.type, 0);
    e.base = 100;
    if (c.type == 2) {
      e.aim = 119;  // type 2 keeps its fire timer in aim and its weave phase in timer
      e.timer = 350;
    } else {
      e.timer = 119;
    }
    UpdateEnemies();
    EXPECT_TRUE(BulletsInUse().empty());
    double xBefore = e.x;
    UpdateEnemies();
    std::vector<const Actor*> shots = BulletsInUse();
    ASSERT_EQ(shots.size(), c.offsets.size());
    // Aimed from the position the enemy fires from: its x before the weave, its new y.
    int ex = (int)xBefore, ey = (int)e.y;
    double aim = 180.0 - std::atan2((double)(ey - (int)(playerY + 16)), (double)(ex - 100)) *
                             57.295780490442965;
    for (size_t k = 0; k < shots.size(); k++) {
      EXPECT_EQ(shots[k]->kind, 1);
      EXPECT_EQ(shots[k]->w, 5);
      EXPECT_EQ(shots[k]->speed, 2);
      EXPECT_EQ(shots[k]->damage, 1);
      EXPECT_DOUBLE_EQ(shots[k]->x, xBefore + 16);
      EXPECT_DOUBLE_EQ(shots[k]->y, e.y + 16);
      EXPECT_NEAR(shots[k]->angle, aim + c.offsets[k], 1e-9);
    }
  }
}

TEST(EnemyFire, InvulnerableShipSpendsTheVolleyWithoutBullets) {
  SetUpPlay(2);
  Actor& e = PlaceEnemy(0, 100, 0, 1, 0);
  for (int f = 1; f <= 120; f++) UpdateEnemies();
  EXPECT_TRUE(BulletsInUse().empty()) << "a fresh record volleys on its 121st update";
  UpdateEnemies();
  EXPECT_EQ(BulletsInUse().size(), 3u);
  std::memset(Tama, 0, sizeof Tama);
  e.y = 0;
  invulnerable = 1;
  for (int f = 1; f <= 121; f++) UpdateEnemies();
  EXPECT_TRUE(BulletsInUse().empty());
  EXPECT_EQ(e.timer, 0) << "the volley is spent";
}

TEST(EnemyMotion, WeaverFollowsItsCentreAndCloserSettlesAt88) {
  SetUpPlay(1);
  Actor& weaver = PlaceEnemy(0, 5, 0, 2, 0);
  weaver.base = 150;
  UpdateEnemies();
  EXPECT_NEAR(weaver.x, std::cos(5 * 0.0174532925) * 30 + 150, 1e-9);
  EXPECT_EQ(weaver.timer, 5);
  for (int f = 2; f <= 72; f++) UpdateEnemies();
  EXPECT_EQ(weaver.timer, 360);
  UpdateEnemies();
  EXPECT_EQ(weaver.timer, 0) << "the phase wraps after 360";
  EXPECT_DOUBLE_EQ(weaver.x, 180);

  Actor& closer = PlaceEnemy(1, 40, 150, 3, 0);
  for (int f = 1; f <= 5; f++) UpdateEnemies();
  EXPECT_DOUBLE_EQ(closer.x, 40) << "straight down while y is up to 160";
  for (int f = 1; f <= 48; f++) UpdateEnemies();
  EXPECT_DOUBLE_EQ(closer.x, 88);
  UpdateEnemies();
  EXPECT_DOUBLE_EQ(closer.x, 89);
  UpdateEnemies();
  EXPECT_DOUBLE_EQ(closer.x, 88);
}

TEST(EnemyMotion, WeaverWithSmallCentreIsFreedAtTheLeftEdge) {
  SetUpPlay(1);
  scrollX = 0;
  Actor& weaver = PlaceEnemy(0, 40, 0, 2, 0);
  weaver.base = 10;
  weaver.timer = 175;  // next phase 180: x = -20
  UpdateEnemies();
  EXPECT_EQ(weaver.flag, 0);
}

TEST(EnemyMotion, BigShipFliesDiagonallyThenStraightDown) {
  SetUpPlay(1);
  Actor& body = PlaceEnemy(0, 117, 0, 5, 0);
  Actor& gun = PlaceEnemy(1, 117, 0, 5, 1);
  body.base = 99;
  for (int f = 1; f <= 3; f++) UpdateEnemies();
  EXPECT_DOUBLE_EQ(body.x, 120);
  EXPECT_DOUBLE_EQ(body.y, 3);
  EXPECT_EQ(body.base, 0);
  UpdateEnemies();
  EXPECT_DOUBLE_EQ(body.x, 120);
  EXPECT_DOUBLE_EQ(body.y, 5);
  EXPECT_EQ(body.base, 270);
  EXPECT_DOUBLE_EQ(gun.x, body.x);
  EXPECT_DOUBLE_EQ(gun.y, body.y);
}

// A lone big gun fires at clock readings 0, 30, 60, 90 and 120, the last two readings of a
// round and the first of the next on consecutive updates; the clock runs while the ship is
// invulnerable.
TEST(EnemyFire, BigGunFollowsTheSharedClock) {
  SetUpPlay(1);
  PlaceEnemy(0, 200, -32, 5, 1);
  EXPECT_EQ(ShotFrames(122, 200), (std::vector<int>{1, 31, 61, 91, 121, 122}));
  const Actor& b = Tama[0];
  EXPECT_EQ(b.kind, 3);
  EXPECT_EQ(b.w, 4);
  EXPECT_EQ(b.speed, 5);

  invulnerable = 1;
  EXPECT_TRUE(ShotFrames(30, 200).empty());
  EXPECT_EQ(bigGunClock, 31);
}

// A lone turret gun waits 120 updates, then fires every 16th update until its fourth shot.
TEST(EnemyFire, TurretGunSalvoCycle) {
  SetUpPlay(2);
  playerY = 0;  // above the gun: Hard fires wherever the ship is
  Actor& gun = PlaceEnemy(0, 100, -32, 4, 1);
  EXPECT_EQ(ShotFrames(320, 100), (std::vector<int>{136, 152, 168, 184, 320}));
  EXPECT_EQ(Tama[0].kind, 2);
  EXPECT_EQ(gun.y, 288);
}

TEST(EnemyFire, TurretGunByDifficulty) {
  struct Case {
    int level;
    double shipY;
    size_t shots;
  };
  const Case cases[] = {{0, 250, 0}, {1, 250, 4}, {1, 0, 0}, {2, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " shipY " << c.shipY);
    SetUpPlay(c.level);
    salvoCount = 0;
    playerY = c.shipY;
    Actor& gun = PlaceEnemy(0, 100, -32, 4, 1);
    EXPECT_EQ(ShotFrames(184, 100).size(), c.shots);
    EXPECT_EQ(gun.timer, 0) << "the salvo ends after its fourth shot, fired or not";
    EXPECT_EQ(salvoCount, 0);
  }
}

// The salvo counter is shared: the gun whose shot is the fourth waits, the other fires on.
TEST(EnemyFire, TurretGunsShareTheSalvoCounter) {
  SetUpPlay(2);
  PlaceEnemy(0, 60, -32, 4, 1);
  PlaceEnemy(1, 180, -32, 4, 1);
  std::vector<int> first, second;
  for (int f = 1; f <= 300; f++) {
    UpdateEnemies();
    for (Actor& b : Tama) {
      if (b.flag != 1) continue;
      (b.x == 76 ? first : second).push_back(f);
      b.flag = 0;
    }
  }
  EXPECT_EQ(first, (std::vector<int>{136, 152, 168, 184, 200, 216}));
  EXPECT_EQ(second, (std::vector<int>{136, 152, 288}));
}

// One update of each type and part from rest: how far it moves, the hull heading it takes,
// and the aim a gun keeps for its sprite. A turret gun aims before it moves; a big ship's gun
// after (at x 0, y 265 the ship's centre lies at 359 degrees, one pixel lower at 0).
TEST(EnemyMotion, OneUpdateByTypeAndPart) {
  struct Case {
    const char* name;
    int type, kind;
    double x, y;
    double newX, newY;
    int heading;  // -1: not set
    int aim;      // -1: not set
  };
  const Case cases[] = {
      {"craft 1", 1, 0, 100, 50, 100, 52, 270, -1},
      {"craft 3 above 160", 3, 0, 100, 50, 100, 52, 270, -1},
      {"turret base", 4, 0, 100, 50, 100, 51, -1, -1},
      {"turret gun", 4, 1, 0, 265, 0, 266, -1, 359},
      {"type 4 of another part", 4, 2, 100, 50, 100, 50, -1, -1},
      {"big ship gun", 5, 1, 0, 265, 1, 266, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpPlay(1);
    Actor& e = PlaceEnemy(0, c.x, c.y, c.type, c.kind);
    e.aim = 77;
    UpdateEnemies();
    EXPECT_EQ(e.flag, 1);
    EXPECT_DOUBLE_EQ(e.x, c.newX);
    EXPECT_DOUBLE_EQ(e.y, c.newY);
    EXPECT_EQ(e.heading, c.heading < 0 ? 0 : c.heading);
    EXPECT_EQ(e.aim, c.aim < 0 ? 77 : c.aim);
  }
}

TEST(EnemyMotion, PauseFreezesEnemiesButTheRotorTurns) {
  SetUpPlay(1);
  paused = 1;
  Actor& e = PlaceEnemy(0, 100, 50, 1, 0);
  e.timer = 120;
  e.spin = 350;
  UpdateEnemies();
  EXPECT_DOUBLE_EQ(e.y, 50);
  EXPECT_EQ(e.timer, 120);
  EXPECT_TRUE(BulletsInUse().empty());
  DrawEnemies();
  EXPECT_EQ(e.spin, 0);
  DrawEnemies();
  EXPECT_EQ(e.spin, 15);
  // The player's shots still hit.
  PlaceShot(0, 105, 55, 4);
  HitEnemiesWithShots();
  EXPECT_EQ(Tama[0].flag, 0);
  EXPECT_EQ(e.hp, 6);
}

// Records of no known type do not move, so they show the bounds exactly.
TEST(EnemyMotion, BoundsFreeOnlyBeyondTheEdges) {
  struct Case {
    double x, y;
    int flag;
  };
  const Case cases[] = {{400, 100, 1}, {400.5, 100, 0}, {-40, 100, 1}, {-40.5, 100, 0},
                        {100, 320, 1}, {100, 320.5, 0}, {100, -32, 1}, {100, -32.5, 0}};
  SetUpPlay(1);
  scrollX = 40;
  for (int i = 0; i < 8; i++) PlaceEnemy(i, cases[i].x, cases[i].y, 9, 0);
  UpdateEnemies();
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(enemies[i].flag, cases[i].flag) << "at " << cases[i].x << ", " << cases[i].y;
    EXPECT_DOUBLE_EQ(enemies[i].x, cases[i].x);
  }
}

TEST(EnemyHits, ZeroHitPointsSurviveAndTheNextHitDestroys) {
  SetUpPlay(1);
  scrollX = 30;
  Actor& e = PlaceEnemy(0, 100, 100, 1, 0);
  e.hp = 20;
  PlaceShot(0, 105, 105, 20);
  HitEnemiesWithShots();
  EXPECT_EQ(Tama[0].flag, 0);
  EXPECT_EQ(e.flag, 1);
  EXPECT_EQ(e.hp, 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(sparks[0].flag, 1);
  EXPECT_DOUBLE_EQ(sparks[0].x, 105);

  PlaceShot(0, 105, 105, 1);
  HitEnemiesWithShots();
  EXPECT_EQ(e.flag, 0);
  EXPECT_EQ(score, 100);
  ASSERT_EQ(explosions[0].flag, 1);
  EXPECT_DOUBLE_EQ(explosions[0].x, 100) << "at the enemy's own stage x";
  EXPECT_DOUBLE_EQ(explosions[0].y, 100);
  EXPECT_EQ(explosions[0].delay, 5);
  EXPECT_EQ(explosions[0].kind, 0);
  EXPECT_EQ(explosions[1].flag, 0);
}

// The first shot destroys the enemy; the others are not tested against it, fly on and hit an
// enemy of a higher index in the same pass, which, left alive, takes every one of them. A shot
// that only touches does not hit.
TEST(EnemyHits, DestroyedEnemyTakesNoFurtherShot) {
  SetUpPlay(1);
  Actor& first = PlaceEnemy(0, 100, 100, 1, 0);
  first.hp = 5;
  Actor& second = PlaceEnemy(1, 110, 100, 1, 0);
  second.hp = 50;
  PlaceShot(0, 115, 110, 20);
  PlaceShot(1, 120, 110, 20);
  PlaceShot(2, 90, 110, 20);  // right edge 100 touches the first enemy's left edge
  PlaceShot(3, 125, 110, 20);
  HitEnemiesWithShots();
  EXPECT_EQ(first.flag, 0);
  EXPECT_EQ(Tama[0].flag, 0);
  EXPECT_EQ(Tama[1].flag, 0);
  EXPECT_EQ(Tama[3].flag, 0);
  EXPECT_EQ(second.flag, 1);
  EXPECT_EQ(second.hp, 10) << "the second and fourth shots reached it";
  EXPECT_EQ(Tama[2].flag, 1);
  EXPECT_EQ(score, 100);
}

TEST(EnemyHits, EnemyBulletsDoNotHitAndPairsAreHitOnTheirBase) {
  SetUpPlay(1);
  Actor& body = PlaceEnemy(0, 100, 100, 5, 0);
  Actor& gun = PlaceEnemy(1, 100, 100, 5, 1);
  Actor& enemyBullet = PlaceShot(0, 105, 105, 20);
  enemyBullet.kind = 1;
  PlaceShot(1, 105, 105, 3);
  HitEnemiesWithShots();
  EXPECT_EQ(enemyBullet.flag, 1);
  EXPECT_EQ(body.hp, 7);
  EXPECT_EQ(gun.hp, 10);
}

TEST(EnemyHits, DestroyedTurretBaseLeavesACrater) {
  SetUpPlay(1);
  scrollY = 1000;
  Actor& base = PlaceEnemy(0, 70.5, 100, 4, 0);
  base.w = 16;
  base.h = 16;
  base.hp = 0;
  stageMap[4][70][1] = 7;
  stageMap[4][70][2] = 3;
  PlaceShot(0, 72, 102, 5);
  HitEnemiesWithShots();
  EXPECT_EQ(base.flag, 0);
  // col 70 / 16 = 4, row (1000 + 100 + 32) / 16 = 70
  EXPECT_EQ(stageMap[4][70][0], 16);
  EXPECT_EQ(stageMap[5][70][0], 17);
  EXPECT_EQ(stageMap[4][71][0], 42);
  EXPECT_EQ(stageMap[5][71][0], 43);
  EXPECT_EQ(stageMap[4][70][1], 7) << "item and enemy layers stay";
  EXPECT_EQ(stageMap[4][70][2], 3);
}

// A crater at the map's right or bottom edge writes only the cells that lie on the map.
TEST(EnemyHits, CraterCellsOutsideTheMapAreSkipped) {
  for (int c = 0; c < kMapColumns; c++) {
    for (int r = 0; r < kMapRows; r++) stageMap[c][r][0] = 1;
  }
  scrollY = 4480;
  Actor base;
  std::memset(&base, 0, sizeof base);
  base.x = 19 * 16 + 3;
  base.y = 299 * 16 - 4480 - 32;  // row 299
  LayCrater(base);
  EXPECT_EQ(stageMap[19][299][0], 16);
  EXPECT_EQ(stageMap[18][299][0], 1);
  EXPECT_EQ(stageMap[19][298][0], 1);

  base.x = -20;  // column -1: only the right-hand pieces land on column 0
  base.y = 10 * 16 - 4480 - 32;  // row 10
  LayCrater(base);
  EXPECT_EQ(stageMap[0][10][0], 17);
  EXPECT_EQ(stageMap[0][11][0], 43);
}

// Drawing, on pictures whose pixels name their own position.
namespace {

constexpr int kEnemyTag = 1;
constexpr int kEnemySheetW = 1536;
constexpr int kEnemySheetH = 992;

// Blacks out the rows [y0, y1) of a 24-bit coded BMP, making them transparent.
void BlackOutRows(const std::string& path, int w, int h, int y0, int y1) {
  std::string bytes = ReadFileText(path);
  int rowBytes = (w * 3 + 3) & ~3;
  for (int y = y0; y < y1; y++) {
    std::memset(&bytes[54 + (h - 1 - y) * rowBytes], 0, w * 3);
  }
  WriteFileText(path, bytes);
}

class EnemyDrawTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    SetUpPlay(1);
    scrollX = 20;
    enemyImage = LoadCodedImage(WorkDir() + "/enemy.bmp", kEnemySheetW, kEnemySheetH, kEnemyTag);
    NumberSoundHandles();
  }

  // The w x h rectangle at screen (x, y) shows the source rectangle at (sx, sy), opaque.
  void ExpectDrawn(int x, int y, int sx, int sy, int w, int h) {
    Probe first = At(x + 2, y + 3);
    ASSERT_TRUE(first.coded) << "nothing drawn at " << x << ", " << y;
    EXPECT_EQ(first.tag, kEnemyTag);
    EXPECT_EQ(first.x, (sx + 2) & 0x3FF);
    EXPECT_EQ(first.y, sy + 3);
    Probe last = At(x + w - 1, y + h - 1);
    EXPECT_EQ(last.x, (sx + w - 1) & 0x3FF);
    EXPECT_EQ(last.y, sy + h - 1);
    EXPECT_FALSE(At(x + w, y + 3).coded) << "wider than " << w;
    EXPECT_FALSE(At(x + 2, y + h).coded) << "taller than " << h;
  }
};

struct SpriteCase {
  int type, kind;
  int heading, spin, base, aim;
  int sx, sy, w, h;  // sx < 0: nothing drawn
};

}  // namespace

TEST_F(EnemyDrawTest, SpritesComeFromTheirPartsRows) {
  const SpriteCase cases[] = {
      {1, 0, 270, 345, 0, 0, 768, 32, 32, 32},   // rotor over the craft; 360 is column 24
      {3, 0, 270, 360, 0, 0, 0, 32, 32, 32},     // past 360 the rotor starts again
      {4, 1, 0, 0, 0, 100, 192, 64, 32, 32},     // turret gun by its aim
      {4, 0, 0, 0, 0, 0, 0, 96, 32, 64},         // turret base
      {5, 0, 0, 0, 270, 0, 1152, 288, 64, 64},   // big ship body by its heading
      {5, 1, 0, 0, 0, 45, 192, 416, 64, 64},     // big ship gun by its aim
      {6, 0, 270, 0, 0, 0, -1, 0, 0, 0},         // no such type
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
    Clear();
    for (Actor& e : enemies) e.flag = 0;
    Actor& e = PlaceEnemy(0, 50.7, 40.9, c.type, c.kind);
    e.heading = c.heading;
    e.spin = c.spin;
    e.base = c.base;
    e.aim = c.aim;
    DrawEnemies();
    if (c.sx < 0) {
      EXPECT_EQ(Lit(0, 0, 240, 320), 0);
      continue;
    }
    ExpectDrawn(30, 40, c.sx, c.sy, c.w, c.h);
  }
}

TEST_F(EnemyDrawTest, CraftHullShowsUnderItsRotor) {
  std::string path = WorkDir() + "/enemy_hull.bmp";
  WriteCodedBmp(path, kEnemySheetW, kEnemySheetH, kEnemyTag);
  BlackOutRows(path, kEnemySheetW, kEnemySheetH, 32, 64);
  enemyImage = LoadImageFile(path.c_str(), 0);
  Actor& e = PlaceEnemy(0, 50.7, 40.9, 2, 0);
  e.heading = 270;
  DrawEnemies();
  ExpectDrawn(30, 40, 576, 0, 32, 32);
}

// Positions are truncated after the camera is taken off: 10.5 - 20 is drawn at -9.
TEST_F(EnemyDrawTest, NegativeScreenPositionsTruncateTowardZero) {
  PlaceEnemy(0, 10.5, 40, 4, 0);
  DrawEnemies();
  Probe p = At(0, 41);
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.x, 9);
  EXPECT_EQ(p.y, 96 + 1);
}

TEST_F(EnemyDrawTest, ShadowsAtHalfOpacityForCraftAndTurretBasesOnly) {
  Actor& craft = PlaceEnemy(0, 50.7, 40.9, 1, 0);
  craft.heading = 270;
  PlaceEnemy(1, 150.7, 100.9, 4, 0);
  PlaceEnemy(2, 50.7, 200.9, 4, 1);
  PlaceEnemy(3, 150.7, 200.9, 5, 0);
  PlaceEnemy(4, 150.7, 260, 5, 1);
  DrawEnemyShadows();
  EXPECT_TRUE(IsHalfOf(PixelAt(50 + 2, 60 + 3), CodedColor(kEnemyTag, 576 + 2, 160 + 3)));
  EXPECT_TRUE(IsHalfOf(PixelAt(50 + 31, 60 + 31), CodedColor(kEnemyTag, 576 + 31, 160 + 31)));
  EXPECT_EQ(Lit(50 + 32, 60, 50 + 40, 60 + 32), 0);
  // The base's shadow is 64 wide and 32 high, 32 below it.
  EXPECT_TRUE(IsHalfOf(PixelAt(130 + 2, 132 + 3), CodedColor(kEnemyTag, 2, 256 + 3)));
  EXPECT_TRUE(IsHalfOf(PixelAt(130 + 63, 132 + 31), CodedColor(kEnemyTag, 63, 256 + 31)));
  EXPECT_EQ(Lit(130, 164, 194, 170), 0);
  EXPECT_EQ(Lit(0, 190, 240, 320), 0) << "guns and big ships cast none";

  // Opaque drawing afterwards.
  Clear();
  DrawEnemies();
  ExpectDrawn(130, 100, 0, 96, 32, 64);
}

TEST_F(EnemyDrawTest, HitFlashComesFromThePartsFlashRow) {
  const SpriteCase cases[] = {
      {2, 0, 270, 0, 0, 0, 576, 512, 32, 32},    {4, 0, 0, 0, 0, 0, 0, 608, 32, 64},
      {4, 1, 0, 0, 0, 200, 416, 576, 32, 32},    {5, 0, 0, 0, 0, 0, 0, 800, 64, 64},
      {5, 1, 0, 0, 0, 300, 1280, 928, 64, 64},   {8, 0, 0, 0, 0, 0, -1, 0, 0, 0},
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
    Clear();
    Actor& e = PlaceEnemy(0, 50.7, 40.9, c.type, c.kind);
    e.hp = 1000;
    e.base = c.base;
    e.aim = c.aim;
    PlaceShot(0, 52, 42, 1);
    HitEnemiesWithShots();
    ASSERT_EQ(Tama[0].flag, 0) << "the shot hit";
    if (c.sx < 0) {
      EXPECT_EQ(Lit(0, 0, 240, 320), 0);
      continue;
    }
    ExpectDrawn(30, 40, c.sx, c.sy, c.w, c.h);
  }
}

// The destroying shot still flashes, sounds its hit and throws its spark before the explosion.
TEST_F(EnemyDrawTest, DestroyingShotHitsBeforeTheExplosion) {
  Actor& e = PlaceEnemy(0, 50.7, 40.9, 1, 0);
  e.hp = 0;
  PlaceShot(0, 52, 42, 1);
  TestClearCalls();
  HitEnemiesWithShots();
  std::vector<KitCall> plays = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].handle, 100 + kSoundHit);
  EXPECT_EQ(plays[1].handle, 100 + kSoundExplosion);
  EXPECT_EQ(plays[0].playType, 1);
  EXPECT_EQ(plays[0].restart, 1);
  EXPECT_EQ(sparks[0].flag, 1);
  EXPECT_EQ(explosions[0].flag, 1);
  ExpectDrawn(30, 40, 576, 512, 32, 32);
}
