/*
 * Bullet records are put straight into the Tama pool, moved or drawn by one call, and then read
 * back either as fields or as screen pixels. The drawing tests depend on a coded picture loaded in
 * SetUp, whose pixels tell which source point they came from, so one probe proves both the
 * position and the chosen sprite. Motion tests for orbiting bullets reseed rand() to work out the
 * expected steps in advance. SetUp also sets the camera to 0 and clears the pause, because both
 * change what the bullet routines do.
 */
#include <cmath>
#include <cstdlib>

#include "game/actor.h"
#include "game/bullets.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

constexpr int kBulletTag = 1;

class BulletTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    bulletImage = LoadCodedImage(WorkDir() + "/bullet.bmp", 400, 104, kBulletTag);
    scrollX = 0;
    paused = 0;
  }
  // The defaults keep a bullet of kinds 0 to 3 where it was put: speed 0 gives no motion, and
  // damage 1 is already the floor of the decay. The record is returned so a test can set its timer
  // or frame before moving.
  static Actor& Put(int i, double x, double y, int kind, double angle = 90, int speed = 0) {
    Actor& b = PlaceActor(Tama[i], x, y);
    b.kind = kind;
    b.angle = angle;
    b.speed = speed;
    b.damage = 1;
    return b;
  }
};

TEST_F(BulletTest, StraightBulletsFlyAlongTheirAngleWithNinetyUp) {
  struct {
    double angle;
    int speed;
    double dx, dy;
  } cases[] = {{90, 10, 0, -10},  {0, 10, 10, 0},  {270, 2, 0, 2},
               {180, 3, -3, 0},   {45, 10, 7.0710678, -7.0710678}};
  for (int kind = 0; kind <= 3; kind++) {
    for (const auto& k : cases) {
      // The record is placed anew for each case, so every move starts from (100, 100). Screen y
      // grows downward, so angle 90 at speed 10 ends at y 90, and angle 45 adds 10 * cos 45 =
      // 7.071 to x.
      Actor& b = Put(0, 100, 100, kind, k.angle, k.speed);
      MoveBullets();
      EXPECT_NEAR(b.x, 100 + k.dx, 1e-6) << "kind " << kind << " angle " << k.angle;
      EXPECT_NEAR(b.y, 100 + k.dy, 1e-6) << "kind " << kind << " angle " << k.angle;
    }
  }
}

TEST_F(BulletTest, DamageDecaysByOnePerMoveDownToOne) {
  Actor& shot = Put(0, 100, 100, 0);
  shot.damage = 20;
  Actor& enemyBullet = Put(1, 100, 100, 1);
  enemyBullet.damage = 1;
  for (int move = 1; move <= 25; move++) {
    MoveBullets();
    // From 20, move 1 leaves 19, move 18 leaves 2 and move 19 leaves 1; moves 20 to 25 must then
    // hold it at 1.
    ASSERT_EQ(shot.damage, move < 19 ? 20 - move : 1) << move;
    ASSERT_EQ(enemyBullet.damage, 1);
  }
}

TEST_F(BulletTest, SpriteAnglesFollowTheKind) {
  struct {
    int kind;
    double angle;
    int timer, want;
  } cases[] = {
      {0, 104.9, 0, 104},  // a shot shows its direction in whole degrees
      {0, 75, 300, 75},
      {1, 90, 355, 360},  // kind 1 spins by 5
      {1, 90, 360, 0},    // 365 wraps to 0
      {2, 90, 400, 0},    // a stale value above 360 is cleared for any kind
      {3, 90, 17, 17},
  };
  for (const auto& k : cases) {
    Actor& b = Put(0, 100, 100, k.kind, k.angle);
    // The timer field holds the sprite's angle in degrees here, not a countdown.
    b.timer = k.timer;
    MoveBullets();
    EXPECT_EQ(b.timer, k.want) << "kind " << k.kind << " timer " << k.timer;
  }
}

TEST_F(BulletTest, BulletsLeaveOnlyBeyondTheArea) {
  struct {
    double x, y;
    bool stays;
  } cases[] = {{480, 0, true},    {480.01, 0, false}, {-300, 0, true},  {-300.01, 0, false},
               {0, 4800, true},   {0, 4800.01, false}, {0, -300, true}, {0, -300.01, false}};
  for (const auto& k : cases) {
    Actor& b = Put(3, k.x, k.y, 2, 90, 0);
    // Frame and radius hold a bullet's orbit, so values other than 0 show that leaving the area
    // clears them along with the flag.
    b.frame = 7;
    b.radius = 9;
    MoveBullets();
    EXPECT_EQ(b.flag, k.stays ? 1 : 0) << k.x << "," << k.y;
    if (!k.stays) {
      EXPECT_EQ(b.frame, 0);
      EXPECT_EQ(b.radius, 0);
    }
  }
}

TEST_F(BulletTest, OrbitingBulletsWindOutAboutAFixedPointInBothSenses) {
  // Boss bullets fired at the boss's point; the first move puts them on their circles.
  SpawnBullet(150, 80, 8, 8, 0, 0, 4, 0, 1);
  // Only the turn argument differs from the shot before, so the two records should wind in
  // opposite senses.
  SpawnBullet(150, 80, 8, 8, 0, 0, 4, 1, 1);
  const unsigned seed = 99;
  srand(seed);
  int frame[2] = {0, 0};
  int radius[2] = {0, 0};
  struct Step {
    int frame[2], radius[2];
  };
  std::vector<Step> want;
  for (int move = 0; move < 30; move++) {
    for (int i = 0; i < 2; i++) {  // record order; angle step before radius step
      // Each orbiting bullet takes two draws per move, the angle step (1 to 10 degrees) and then
      // the radius step (1 to 3). Swapping them, or moving the records in another order, would
      // change the whole sequence.
      int step = rand() % 10 + 1;
      frame[i] += i == 0 ? step : -step;
      radius[i] += rand() % 3 + 1;
    }
    want.push_back({{frame[0], frame[1]}, {radius[0], radius[1]}});
  }
  srand(seed);
  for (const Step& s : want) {
    MoveBullets();
    for (int i = 0; i < 2; i++) {
      const Actor& b = Tama[i];
      ASSERT_EQ(b.frame, s.frame[i]);
      ASSERT_EQ(b.radius, s.radius[i]);
      double a = b.frame * M_PI / 180;
      // The centre lies (50, 40) from the spawn point: 150 + 50 = 200 and 80 + 40 = 120.
      ASSERT_NEAR(b.x, 200 + std::cos(a) * b.radius, 1e-5);
      ASSERT_NEAR(b.y, 120 + std::sin(a) * b.radius, 1e-5);
    }
  }
  EXPECT_GT(Tama[0].frame, 0);  // turn 0: clockwise on the screen
  EXPECT_LT(Tama[1].frame, 0);
}

TEST_F(BulletTest, NothingMovesOrDecaysWhilePaused) {
  Actor& b = Put(0, 100, 100, 1, 90, 5);
  b.damage = 9;
  b.timer = 10;
  Actor& orbit = Put(1, 100, 100, 4);
  paused = 1;
  // An orbiting bullet draws random steps when it moves. If the value after MoveBullets is still
  // the first one of this seed, no draw was made.
  srand(5);
  int next = rand();
  srand(5);
  MoveBullets();
  EXPECT_EQ(b.y, 100);
  EXPECT_EQ(b.damage, 9);
  EXPECT_EQ(b.timer, 10);
  EXPECT_EQ(orbit.x, 100);
  EXPECT_EQ(rand(), next);
}

TEST_F(BulletTest, EachKindDrawsItsOwnPartOfTheSheet) {
  struct {
    int kind, timer;
    // Kinds 0 and 1 have one 16-pixel cell per 15 degrees of timer: 95 / 15 = 6 gives column 96,
    // and 360 / 15 = 24 gives 384. The other kinds ignore the timer.
    int srcX, srcY, size;
  } cases[] = {{0, 95, 96, 32, 16}, {1, 360, 384, 0, 16}, {1, 14, 0, 0, 16}, {2, 200, 0, 16, 16},
               {3, 200, 0, 96, 8},  {4, 0, 0, 96, 8}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " timer " << k.timer);
    Clear();
    Put(10, 50, 60, k.kind).timer = k.timer;
    DrawBullets();
    Probe p = At(50 + 1, 60 + 2);
    ASSERT_TRUE(p.coded);
    EXPECT_EQ(p.x, k.srcX + 1);
    EXPECT_EQ(p.y, k.srcY + 2);
    // The lit area must equal one sprite, 256 or 64 pixels, so nothing from a neighbouring cell is
    // drawn.
    EXPECT_EQ(Lit(0, 0, 240, 320), k.size * k.size);
  }
  Clear();
  Put(10, 50, 60, 5);
  DrawBullets();
  EXPECT_EQ(Lit(0, 0, 240, 320), 0);
}

TEST_F(BulletTest, BlackInTheBulletPictureIsTransparent) {
  bulletImage = LoadBlackImage(WorkDir() + "/black.bmp", 400, 104);
  for (int kind = 0; kind <= 4; kind++) Put(kind, 20 + 30 * kind, 100, kind);
  FillWhite();
  DrawBulletShadows();
  DrawBullets();
  EXPECT_EQ(Unwhite(), 0);
}

TEST_F(BulletTest, ScreenPositionsTruncateAfterTheCameraIsSubtracted) {
  scrollX = 3;
  Put(0, 2.5, 40.9, 2);  // at -0.5 on the screen: drawn from 0
  DrawBullets();
  Probe p = At(0, 40);
  ASSERT_TRUE(p.coded);
  // Truncating before the subtraction would give 2 - 3 = -1, and source column 1 would show here
  // instead of 0.
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 16);

  // The shadow's offset is added before truncating: 19.5 gives 19, 60.9 gives 60.
  Clear();
  DrawBulletShadows();
  EXPECT_TRUE(IsHalfOf(PixelAt(19, 60), CodedColor(kBulletTag, 0, 64)));
  EXPECT_EQ(PixelAt(18, 60), 0u);
  EXPECT_EQ(PixelAt(19, 59), 0u);
}

TEST_F(BulletTest, ShadowsFallHalfOpaqueTwentyPixelsDownRightForTheBigKindsOnly) {
  struct {
    int kind, timer;
    bool shadow;
    int srcX, srcY;
  } cases[] = {{0, 90, true, 96, 80}, {1, 30, true, 32, 48}, {2, 300, true, 0, 64},
               {3, 0, false, 0, 0},   {4, 0, false, 0, 0}};
  scrollX = 10;
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind);
    Clear();
    Put(0, 60, 70, k.kind).timer = k.timer;
    DrawBulletShadows();
    if (!k.shadow) {
      EXPECT_EQ(Lit(0, 0, 240, 320), 0);
      continue;
    }
    // On the screen the shadow starts at 60 - 10 + 20 = 70 and 70 + 20 = 90. Its source lies 48
    // rows below the bullet's own sprite, for example 32 + 48 = 80 for kind 0.
    EXPECT_TRUE(IsHalfOf(PixelAt(70 + 3, 90 + 4), CodedColor(kBulletTag, k.srcX + 3, k.srcY + 4)));
    EXPECT_EQ(Lit(0, 0, 240, 320), 256);
  }
  // Opaque drawing again afterwards.
  Clear();
  DrawBullets();
  // The coded colour is readable only at full strength, so a half-opaque mode left on by the
  // shadows would fail here.
  EXPECT_TRUE(At(50, 70).coded);
}

}  // namespace
