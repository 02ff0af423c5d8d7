/*
 * Checks explosion animations and sparks by reading back both the screen and their pool records.
 * Drawing an explosion also advances its animation, so tests count passes of DrawExplosions,
 * whereas sparks are moved by one call and drawn by another. Both kinds share the camera offset
 * scrollX and the paused flag, which the fixture resets before each test.
 */
#include <cmath>
#include <vector>

#include "game/actor.h"
#include "game/effects.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

constexpr int kExplosionTag = 1;
constexpr int kItemTag = 2;

class EffectsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    explosionImage = LoadCodedImage(WorkDir() + "/bakuhatsu.bmp", 960, 80, kExplosionTag);
    itemImage = LoadCodedImage(WorkDir() + "/item.bmp", 768, 192, kItemTag);
    scrollX = 0;
    paused = 0;
  }
};

TEST_F(EffectsTest, AnimationsShowTwelveFramesForDelayPlusOnePassesEach) {
  struct {
    int kind, delay;
    int tag, width, row;
  } cases[] = {{0, 5, kExplosionTag, 80, 0},
               {0, 0, kExplosionTag, 80, 0},
               {1, 1, kItemTag, 32, 96},
               {2, 1, kItemTag, 32, 160}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " delay " << k.delay);
    SpawnExplosion(40, 50, k.delay, k.kind);
    Actor& e = explosions[0];
    // With delay 5 each of the 12 frames lasts 6 passes, 72 in all.
    int passes = 12 * (k.delay + 1);
    for (int pass = 1; pass <= passes; pass++) {
      Clear();
      ASSERT_EQ(e.flag, 1) << pass;
      DrawExplosions();
      // Integer division gives the frame: at delay 5, passes 1 to 6 show frame 0 and pass 7 shows
      // (7 - 1) / 6 = 1, read from source x 80 + 5.
      int shown = (pass - 1) / (k.delay + 1);
      Probe p = At(40 + 5, 50 + 6);
      ASSERT_TRUE(p.coded) << pass;
      ASSERT_EQ(p.tag, k.tag);
      ASSERT_EQ(p.x, k.width * shown + 5) << pass;
      ASSERT_EQ(p.y, k.row + 6) << pass;
    }
    // The last pass frees the record, and the next case relies on getting slot 0 again.
    EXPECT_EQ(e.flag, 0);
    EXPECT_EQ(e.frame, 0);
  }
}

TEST_F(EffectsTest, AnUnknownKindIsInvisibleButRunsItsCourse) {
  SpawnExplosion(40, 50, 2, 7);
  // 12 frames of 2 + 1 passes make 36, the same course as a known kind.
  for (int pass = 1; pass <= 36; pass++) {
    ASSERT_EQ(explosions[0].flag, 1);
    DrawExplosions();
  }
  EXPECT_EQ(explosions[0].flag, 0);
  EXPECT_EQ(Lit(0, 0, 240, 320), 0);
}

TEST_F(EffectsTest, WhilePausedAnExplosionStaysOnItsFrame) {
  SpawnExplosion(40, 50, 0, 0);
  DrawExplosions();
  DrawExplosions();
  paused = 1;
  for (int i = 0; i < 30; i++) {
    Clear();
    DrawExplosions();
    // Two passes at delay 0 moved the animation to frame 2 before the pause, so the probe keeps
    // reading source x 165.
    ASSERT_EQ(At(45, 56).x, 2 * 80 + 5);
  }
  EXPECT_EQ(explosions[0].flag, 1);
  EXPECT_EQ(explosions[0].frame, 2);
}

TEST_F(EffectsTest, BlackInTheAnimationPicturesIsTransparent) {
  explosionImage = LoadBlackImage(WorkDir() + "/black1.bmp", 960, 80);
  itemImage = LoadBlackImage(WorkDir() + "/black2.bmp", 768, 192);
  for (int kind = 0; kind <= 2; kind++) SpawnExplosion(10 + 70 * kind, 100, 5, kind);
  FillWhite();
  DrawExplosions();
  // Black drawn as opaque would leave pixels that are no longer white.
  EXPECT_EQ(Unwhite(), 0);
}

TEST_F(EffectsTest, ExplosionsAreDrawnAtStageXMinusTheCamera) {
  scrollX = 31;
  SpawnExplosion(30.5, 20.7, 5, 0);  // left edge at -0.5 on the screen: drawn from 0
  DrawExplosions();
  Probe p = At(0, 20);
  ASSERT_TRUE(p.coded);
  // Truncation toward zero turns -0.5 into 0; rounding down would start at -1 and show source
  // column 1 here.
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

// A spark of `life` frames flying at `angle` (90 up).
void PlaceSpark(int index, double x, double y, double angle, int speed, int life) {
  Actor& s = PlaceActor(sparks[index], x, y);
  s.angle = angle;
  s.speed = speed;
  s.timer = life;
}

// One frame of play as far as sparks go: moved, then drawn.
void SparkFrame() {
  // Moving comes first, so a spark is first seen one step away from where it was placed.
  MoveSparks();
  DrawSparks();
}

TEST_F(EffectsTest, ASparkIsDrawnOnAsManyFramesAsItsLife) {
  for (int life : {0, 1, 29}) {
    SCOPED_TRACE(life);
    PlaceSpark(0, 100, 200, 90, 3, life);
    int drawn = 0;
    // Runs past the longest life, 29, so a spark that outlives its timer is counted too.
    for (int frame = 1; frame <= 40; frame++) {
      Clear();
      SparkFrame();
      int lit = Lit(0, 0, 240, 320);
      if (lit == 0) continue;
      drawn++;
      EXPECT_EQ(lit, 1);
      // After `frame` moves up the screen, give or take the rounding of the sine.
      int y = 200 - 3 * frame;
      // The three-row window allows for truncation: a computed y just under a whole number lands
      // one row higher.
      EXPECT_EQ(Lit(100, y - 1, 101, y + 2), 1) << frame;
    }
    EXPECT_EQ(drawn, life);
    EXPECT_EQ(sparks[0].flag, 0);
  }
}

TEST_F(EffectsTest, SparksAreDrawnAtStageXLessTheCamera) {
  PlaceSpark(0, 100.7, 50.2, 0, 1, 5);
  scrollX = 60;
  SparkFrame();
  EXPECT_NEAR(sparks[0].x, 101.7, 1e-9);
  EXPECT_NEAR(sparks[0].y, 50.2, 1e-6);
  EXPECT_EQ(PixelAt(41, 50), 0xFFFFFFu) << "trunc(101.7 - 60)";
  EXPECT_EQ(Lit(0, 0, 240, 320), 1);
}

TEST_F(EffectsTest, WhilePausedSparksNeitherMoveNorShow) {
  PlaceSpark(4, 100, 100, 0, 4, 3);
  paused = 1;
  for (int i = 0; i < 10; i++) SparkFrame();
  EXPECT_EQ(Lit(0, 0, 240, 320), 0);
  EXPECT_EQ(sparks[4].x, 100);
  // The timer must hold as well, or the spark would use up its life unseen during the pause.
  EXPECT_EQ(sparks[4].timer, 3);
  paused = 0;
  SparkFrame();
  // The first frame after the pause makes a single step of 4, from 100 to 104.
  EXPECT_EQ(PixelAt(104, 100), 0xFFFFFFu);
}

}  // namespace
