/*
 * Sets the shared game globals, runs a routine one or more times, and compares the globals, the
 * actor pools, the sounds played and the pixels drawn with worked values. The first fixture calls
 * the ship's routines directly, so a frame is a single call and fired shots stay where they
 * appeared. The second builds on it and runs whole play frames, which pins down the order in which
 * input, shots, hits, the death sequence and the entry take effect. State carries over from call
 * to call, so loops must reset whatever the routine changed in the case before.
 */
#include <cstdlib>
#include <vector>

#include "game/actor.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/play_frame.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

constexpr int kCharaTag = 0;

class PlayerTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The sheet is five 32-pixel bank columns wide, and the second ship's pictures start 128 rows
    // below the first's.
    playerImage = LoadCodedImage(WorkDir() + "/chara.bmp", 160, 256, kCharaTag);
    playerX = 100;
    playerY = 200;
    playerW = 32;
    playerH = 32;
    moveX = 2;
    moveY = 2;
    tilt = 0;
    invulnerable = 0;
    playerHit = 0;
    paused = 0;
    // At -1 the next frame with a fire key down shoots at once.
    fireWait = -1;
    bombs = 7;
    lives = 3;
    scene = kScenePlay;
    NumberSoundHandles();
    TestClearCalls();
  }

  // Stands for one frame of input. Keys listed in two calls running count as held, not as pressed
  // again, so a new press needs a call without them in between.
  void Press(std::initializer_list<int> keys) {
    HoldKeys(keys);
    HandlePlayerInput();
  }

};

struct MoveCase {
  const char* what;
  double x, y;
  int tilt;
  std::vector<int> keys;
  double wantX, wantY;
  int wantTilt;
};

// The edges are 0 and 288, which leaves room for the 32-pixel ship on a 320-pixel stage. Right is
// applied and clamped before left: from 287, right gives 289, cut to 288, and left then gives 286.
// Bank works the same way, so at 20 right changes nothing and left leaves 19. With neither side
// key down, the bank moves one step towards 0, even while an up or down key is held.
TEST_F(PlayerTest, MovesBanksAndStaysOnTheStage) {
  const MoveCase cases[] = {
      {"right to the edge", 287, 200, 0, {kKeyRight}, 288, 200, 1},
      {"left to the edge", 1, 200, 0, {kKeyLeft}, 0, 200, -1},
      {"up to the top", 100, 1, 0, {kKeyUp}, 100, 0, 0},
      {"down to the bottom", 100, 287, 0, {kKeyDown}, 100, 288, 0},
      {"up and down", 100, 100, 0, {kKeyUp, kKeyDown}, 100, 100, 0},
      {"diagonal", 100, 100, 0, {kKeyUp, kKeyRight}, 102, 98, 1},
      {"right and left cancel", 100, 200, 5, {kKeyRight, kKeyLeft}, 100, 200, 5},
      {"right and left at the edge", 287, 200, 0, {kKeyRight, kKeyLeft}, 286, 200, 0},
      {"right and left at full bank", 100, 200, 20, {kKeyRight, kKeyLeft}, 100, 200, 19},
      {"hard right holds", 100, 200, 20, {kKeyRight}, 102, 200, 20},
      {"hard left holds", 100, 200, -20, {kKeyLeft}, 98, 200, -20},
      {"bank eases back", 100, 200, 3, {}, 100, 200, 2},
      {"left bank eases back", 100, 200, -3, {kKeyUp}, 100, 198, -2},
      {"level stays level", 100, 200, 0, {}, 100, 200, 0},
  };
  for (const MoveCase& k : cases) {
    playerX = k.x;
    playerY = k.y;
    tilt = k.tilt;
    TestReleaseAllKeys();
    for (int key : k.keys) TestSetKey(key, true);
    HandlePlayerInput();
    EXPECT_EQ(playerX, k.wantX) << k.what;
    EXPECT_EQ(playerY, k.wantY) << k.what;
    EXPECT_EQ(tilt, k.wantTilt) << k.what;
  }
}

// The fire wait runs down from 5 to 4 even while paused or entering, though the ship then neither
// moves, banks nor bombs. Only a hit freezes the wait too.
TEST_F(PlayerTest, OnlyAFlyingShipMovesFiresAndBombs) {
  struct {
    const char* what;
    int paused, invulnerable, hit;
    int wantFireWait;  // from 5
  } cases[] = {
      {"flying", 0, 0, 0, 4},
      {"paused", 1, 0, 0, 4},
      {"entering", 0, 1, 0, 4},
      {"hit", 0, 0, 1, 5},
  };
  for (const auto& k : cases) {
    paused = k.paused;
    invulnerable = k.invulnerable;
    playerHit = k.hit;
    playerX = 100;
    tilt = 3;
    fireWait = 5;
    bombs = 7;
    bombing = 0;
    // X is down in every case, so without this reset the second case onwards would see it as held
    // and prove nothing about bombs.
    bombKeyWasDown = 0;
    Press({kKeyRight, kKeyX});
    bool flies = k.paused == 0 && k.invulnerable == 0 && k.hit == 0;
    EXPECT_EQ(playerX, flies ? 102 : 100) << k.what;
    EXPECT_EQ(tilt, flies ? 4 : 3) << k.what;
    EXPECT_EQ(bombs, flies ? 6 : 7) << k.what;
    EXPECT_EQ(fireWait, k.wantFireWait) << k.what;
  }
}

// Each pause key has its own held state, so S toggles although P is still down. The value runs 0,
// 1, 1, 0, then 1 after a release, and 0 again from Q.
TEST_F(PlayerTest, PauseTogglesOnceForEachNewPress) {
  Press({kKeyP});
  EXPECT_EQ(paused, 1);
  Press({kKeyP});  // held
  EXPECT_EQ(paused, 1);
  Press({kKeyP, kKeyS});  // S is new while P is held
  EXPECT_EQ(paused, 0);
  Press({});
  Press({kKeyP, kKeyS, kKeyQ});  // three new presses at once
  EXPECT_EQ(paused, 1);
  Press({});
  invulnerable = 1;  // the pause keys work while entering
  Press({kKeyQ});
  EXPECT_EQ(paused, 0);
}

// The held state of the pause keys must be tracked during the death sequence as well. Otherwise a
// P held through it would look new on the first flying frame and pause the game.
TEST_F(PlayerTest, NoPauseDuringTheDeathSequenceNorFromAKeyHeldThroughIt) {
  playerHit = 1;
  Press({kKeyP});
  EXPECT_EQ(paused, 0);
  playerHit = 0;
  Press({kKeyP});  // still held from the death sequence
  EXPECT_EQ(paused, 0);
  Press({});
  Press({kKeyP});
  EXPECT_EQ(paused, 1);
}

TEST_F(PlayerTest, BombKeyUsesOneBombPerNewPressWhileNoneIsInEffect) {
  Press({kKeyX});
  EXPECT_EQ(bombs, 6);
  EXPECT_EQ(bombing, 1);

  // Ends the bomb by hand, so that the held key is the only thing left to stop a second one.
  bombing = 0;
  Press({kKeyX});  // held: no new press
  EXPECT_EQ(bombs, 6);
  EXPECT_EQ(bombing, 0);

  Press({});
  bombing = 1;
  Press({kKeyX});  // a bomb in effect
  EXPECT_EQ(bombs, 6);

  Press({});
  bombing = 0;
  bombs = 0;
  Press({kKeyX});  // empty stock
  EXPECT_EQ(bombs, 0);
  EXPECT_EQ(bombing, 0);
}

// Only input runs here, so no shot moves or is freed, and four volleys of three leave exactly 12
// records in use.
TEST_F(PlayerTest, HeldFireGivesAVolleyEveryThirdFrame) {
  std::vector<int> volleyFrames;
  for (int frame = 1; frame <= 10; frame++) {
    int before = SoundPlays(kSoundShot);
    // Z is down on odd frames and space on even ones. Volleys 1 and 7 therefore come from Z, 4 and
    // 10 from space, and changing keys does not disturb the rhythm.
    Press({frame % 2 ? kKeyZ : kKeySpace});
    if (SoundPlays(kSoundShot) > before) volleyFrames.push_back(frame);
  }
  EXPECT_EQ(volleyFrames, (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(CountInUse(Tama, kBulletCount), 12);
  for (const KitCall& c : TestCallsOf("PlaySoundHandle")) {
    EXPECT_EQ(c.playType, kPlayOnce);
    EXPECT_EQ(c.restart, 1);
  }

  // After a rest the first frame of fire shoots at once.
  for (int i = 0; i < 6; i++) Press({});
  int before = SoundPlays(kSoundShot);
  Press({kKeyZ});
  EXPECT_EQ(SoundPlays(kSoundShot), before + 1);
}

// The side angles mirror each other around 90, five degrees wider with each volley up to 15, and
// the fifth volley starts again at 90. With the ship at (50, 150) the shots start 8, 16 and 2
// pixels to its right, the side shots 10 pixels lower than the middle one.
TEST_F(PlayerTest, AVolleyIsThreeShotsWithTheSideShotsFanningOut) {
  playerX = 50.0;
  playerY = 150.0;
  const int wantRight[] = {90, 85, 80, 75, 90};
  const int wantLeft[] = {90, 95, 100, 105, 90};
  for (int v = 0; v < 5; v++) {
    // Freeing the pool puts each volley in records 0 to 2, and resetting the wait lets the held
    // key fire on every pass.
    for (Actor& b : Tama) b.flag = 0;
    fireWait = -1;
    Press({kKeyZ});
    struct {
      double x, y, angle;
    } want[] = {{58, 150, 90}, {66, 160, (double)wantRight[v]}, {52, 160, (double)wantLeft[v]}};
    for (int i = 0; i < 3; i++) {
      const Actor& b = Tama[i];
      SCOPED_TRACE(testing::Message() << "volley " << v << " shot " << i);
      EXPECT_EQ(b.flag, 1);
      EXPECT_EQ(b.x, want[i].x);
      EXPECT_EQ(b.y, want[i].y);
      EXPECT_EQ(b.angle, want[i].angle);
      EXPECT_EQ(b.w, 10);
      EXPECT_EQ(b.h, 10);
      EXPECT_EQ(b.speed, 10);
      EXPECT_EQ(b.kind, 0);
      EXPECT_EQ(b.turn, 0);
      EXPECT_EQ(b.damage, 20);
    }
    EXPECT_EQ(Tama[3].flag, 0);
  }
}

// The volley counter goes back to 0 at the 21st volley with either weapon, but only weapon 1
// launches a missile then.
TEST_F(PlayerTest, EveryTwentyFirstVolleyAsksForAMissile) {
  struct {
    int weapon;
    int missiles;
  } cases[] = {{0, 0}, {1, 1}};
  for (const auto& k : cases) {
    weapon = k.weapon;
    missileCount = 0;
    for (Actor& m : missiles) m.flag = 0;
    for (int v = 1; v <= 21; v++) {
      for (Actor& b : Tama) b.flag = 0;
      fireWait = -1;
      Press({kKeyZ});
      // Looks just before the limit, so a missile launched a volley early is caught.
      if (v == 20) {
        EXPECT_EQ(missiles[0].flag, 0);
      }
    }
    EXPECT_EQ(missileCount, 0);
    EXPECT_EQ(missiles[0].flag, k.missiles);
    EXPECT_EQ(missiles[1].flag, 0);
  }
  // These values are left from the last case, the one with a missile. It starts at the ship's own
  // position, without the offsets the shots get.
  EXPECT_EQ(missiles[0].x, 100);
  EXPECT_EQ(missiles[0].y, 200);
  EXPECT_EQ(missiles[0].speed, 5);
  EXPECT_EQ(missiles[0].heading, 270);
}

// Edges that only touch do not count. A 4-pixel bullet at x 106 ends at 110 and misses, while one
// at 107 ends at 111 and hits. Positions are cut to whole pixels first, so 106.9 still misses as
// 106, and 121.9 hits as 121, inside the right edge at 122.
TEST_F(PlayerTest, EnemyBulletsHitOnlyWhenTheyOverlapTheSmallHitBox) {
  // Ship at (100, 100): its hit box runs from (110, 112) to (122, 120).
  struct {
    const char* what;
    double x, y;
    int kind;
    bool hit;
  } cases[] = {
      {"touching the left edge", 106, 113, 1, false},
      {"truncated to touching", 106.9, 113, 2, false},
      {"one pixel in from the left", 107, 113, 3, true},
      {"touching the right edge", 122, 113, 1, false},
      {"truncated to inside on the right", 121.9, 113, 1, true},
      {"touching the top", 111, 108, 4, false},
      {"one pixel in from the top", 111, 109, 1, true},
      {"touching the bottom", 111, 120, 1, false},
      {"one pixel in from the bottom", 111, 119, 1, true},
      {"a player shot", 111, 113, 0, false},
  };
  playerX = 100;
  playerY = 100;
  for (const auto& k : cases) {
    // Each case starts unhit, so a 1 can only come from this bullet.
    playerHit = 0;
    Tama[500] = Actor{};
    Tama[500].flag = 1;
    Tama[500].x = k.x;
    Tama[500].y = k.y;
    Tama[500].w = 4;
    Tama[500].h = 4;
    Tama[500].kind = k.kind;
    HitPlayerWithBullets();
    EXPECT_EQ(playerHit, k.hit ? 1 : 0) << k.what;
    EXPECT_EQ(Tama[500].flag, 1) << "a bullet flies on: " << k.what;
  }
}

// The same overlapping bullet is tried three times: with its flag at 0, with the ship
// invulnerable, and with neither. The final hit proves that the position was not what prevented
// the first two.
TEST_F(PlayerTest, NoHitWhileInvulnerableOrFromAFreeRecord) {
  Tama[7].x = 111;
  Tama[7].y = 113;
  Tama[7].w = 4;
  Tama[7].h = 4;
  Tama[7].kind = 1;
  playerX = 100;
  playerY = 100;
  HitPlayerWithBullets();
  EXPECT_EQ(playerHit, 0);
  Tama[7].flag = 1;
  invulnerable = 1;
  HitPlayerWithBullets();
  EXPECT_EQ(playerHit, 0);
  invulnerable = 0;
  HitPlayerWithBullets();
  EXPECT_EQ(playerHit, 1);
}

// The tick that ends the period also puts the timer back to 0, ready for the next entry. Ticks
// outside a period must leave it there, or the next period would be short.
TEST_F(PlayerTest, TheInvulnerablePeriodEndsOnItsThreeHundredFirstCount) {
  invulnerable = 1;
  invulnerableTimer = 0;
  for (int i = 0; i < 300; i++) TickInvulnerability();
  EXPECT_EQ(invulnerable, 1);
  TickInvulnerability();
  EXPECT_EQ(invulnerable, 0);
  EXPECT_EQ(invulnerableTimer, 0);
  TickInvulnerability();
  EXPECT_EQ(invulnerableTimer, 0);
}

// The columns change at 6 and 16 on either side: -16 picks 0, -15 to -6 pick 32, -5 to 5 pick 64,
// 6 to 15 pick 96, and 16 upwards picks 128.
TEST_F(PlayerTest, TheSpriteColumnFollowsTheBank) {
  const struct {
    int tilt, column;
  } cases[] = {{-20, 0},  {-16, 0}, {-15, 32}, {-6, 32},  {-5, 64},  {0, 64},
               {4, 64},   {5, 64},  {6, 96},   {15, 96},  {16, 128}, {20, 128}};
  for (int type = 0; type < 2; type++) {
    shipType = type;
    for (const auto& k : cases) {
      Clear();
      tilt = k.tilt;
      DrawPlayer();
      // A point 16 right and 4 down inside the ship, so the source position read back is the
      // frame's corner plus (16, 4).
      Probe p = At(100 + 16, 200 + 4);
      ASSERT_TRUE(p.coded);
      EXPECT_EQ(p.x, k.column + 16) << "tilt " << k.tilt;
      EXPECT_EQ(p.y, type * 128 + 4) << "tilt " << k.tilt;
    }
  }
}

// The frame number steps before drawing, so a start at 0 shows frame 1 first. Frames are 16 pixels
// wide from source row 64, and the flame sits 8 right of and 26 below the ship's corner.
TEST_F(PlayerTest, TheFlameRunsUnderTheShipThroughThreeFrames) {
  flameFrame = 0;
  const int want[] = {1, 2, 0, 1};
  for (int f : want) {
    Clear();
    DrawPlayer();
    EXPECT_EQ(flameFrame, f);
    Probe p = At(100 + 8 + 3, 200 + 26 + 10);  // below the ship
    ASSERT_TRUE(p.coded);
    EXPECT_EQ(p.x, f * 16 + 3);
    EXPECT_EQ(p.y, 64 + 10);
  }
}

// Truncation goes towards zero, so 30.5 - 31 = -0.5 lands on column 0, where rounding down would
// give -1. Truncating before adding the flame's 8 would shift it a pixel to the right.
TEST_F(PlayerTest, DrawingPositionsTruncateAfterTheCameraIsSubtracted) {
  playerX = 30.5;
  scrollX = 31;  // the ship's left edge lies at -0.5: drawn from 0
  flameFrame = 2;  // drawn as frame 0
  DrawPlayer();
  Probe p = At(0, 204);
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.x, 64);
  // The flame's offset is added before truncating: 7.5 gives 7, not 8.
  Probe flame = At(7, 235);
  ASSERT_TRUE(flame.coded);
  EXPECT_EQ(flame.x, 0);
  EXPECT_EQ(flame.y, 64 + 9);
  EXPECT_FALSE(At(6, 235).coded);

  // So is the shadow's: 19.5 gives 19.
  Clear();
  DrawPlayerShadow();
  // The shadow lies 20 pixels right of and below the ship and is taken from source row 32, so
  // screen row 225 shows row 37.
  EXPECT_TRUE(IsHalfOf(PixelAt(19, 225), CodedColor(kCharaTag, 0, 37)));
  EXPECT_EQ(PixelAt(18, 225), 0u);
}

// The background has to be white, since black drawn by mistake would not show on a black screen.
// Both the opaque and the half-opaque ship are covered.
TEST_F(PlayerTest, BlackInTheShipPictureIsTransparent) {
  playerImage = LoadBlackImage(WorkDir() + "/black.bmp", 160, 256);
  for (int entering = 0; entering < 2; entering++) {
    invulnerable = entering;
    FillWhite();
    DrawPlayerShadow();
    DrawPlayer();
    EXPECT_EQ(Unwhite(), 0) << "entering " << entering;
  }
}

TEST_F(PlayerTest, TheShadowIsHalfOpaqueAndDrawnInEveryState) {
  for (int hit = 0; hit < 2; hit++) {
    Clear();
    playerHit = hit;
    DrawPlayerShadow();
    EXPECT_TRUE(IsHalfOf(PixelAt(120 + 5, 220 + 6), CodedColor(kCharaTag, 5, 38)));
  }
  // The blend mode is back to opaque afterwards.
  Clear();
  playerHit = 0;
  DrawPlayer();
  EXPECT_TRUE(At(116, 204).coded);
}

// The rise happens inside DrawPlayer, so drawing twice in a frame would also lift the ship twice
// as fast. It climbs 19 pixels in every 60 draws: 320, 301, 282, 263, 244, 225.
TEST_F(PlayerTest, AnEnteringShipIsHalfOpaqueAndRisesNinetyFivePixels) {
  invulnerable = 1;
  riseCycle = 0;
  riseStep = 0;
  DrawPlayer();
  EXPECT_TRUE(IsHalfOf(PixelAt(116, 204), CodedColor(kCharaTag, 64 + 16, 4)));
  playerY = 320;
  // The draw above has already advanced the rise, and the 300 frames must be counted from its
  // start.
  riseCycle = 0;
  riseStep = 0;
  std::vector<double> after60;
  for (int frame = 1; frame <= 300; frame++) {
    DrawPlayer();
    if (frame % 60 == 0) after60.push_back(playerY);
  }
  EXPECT_EQ(after60, (std::vector<double>{301, 282, 263, 244, 225}));
  EXPECT_EQ(riseCycle, 0);
  EXPECT_EQ(riseStep, 0);
}

TEST_F(PlayerTest, AHitShipIsNotDrawnButItsFlameRunsOn) {
  playerHit = 1;
  flameFrame = 1;
  DrawPlayer();
  EXPECT_EQ(Lit(0, 0, 240, 320), 0);
  EXPECT_EQ(flameFrame, 2);
}

// Each explosion takes two random numbers, the first for y and the second for x, both within the
// ship's 32 by 32 square. The expected points come from the same seed, so an extra rand() call or
// a swapped order in the sequence breaks the match.
TEST_F(PlayerTest, TheDeathSequenceThrowsTenExplosionsThenRespawns) {
  const unsigned seed = 4242;
  srand(seed);
  struct Point {
    double x, y;
  };
  std::vector<Point> want;
  for (int i = 0; i < 10; i++) {
    int r1 = rand();
    int r2 = rand();
    want.push_back({100.0 + r2 % 32, 200.0 + r1 % 32});
  }
  srand(seed);
  weapon = 2;
  playerHit = 1;
  deathTimer = 0;
  for (int frame = 1; frame <= 60; frame++) {
    RunPlayerDeath();
    // Integer division gives the count: 0 up to frame 5, 1 from frame 6, 10 at frame 60.
    ASSERT_EQ(CountInUse(explosions, kExplosionCount), frame / 6) << frame;
  }
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(explosions[i].x, want[i].x);
    EXPECT_EQ(explosions[i].y, want[i].y);
    EXPECT_EQ(explosions[i].delay, 5);
    EXPECT_EQ(explosions[i].kind, 0);
  }
  EXPECT_EQ(SoundPlays(kSoundExplosion), 10);
  EXPECT_EQ(playerHit, 1);
  EXPECT_EQ(lives, 3);

  RunPlayerDeath();  // frame 61
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(playerX, 192);
  EXPECT_EQ(playerY, 320);
  EXPECT_EQ(playerHit, 0);
  EXPECT_EQ(deathTimer, 0);
  EXPECT_EQ(invulnerable, 1);
  EXPECT_EQ(weapon, 0);
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_TRUE(TestCallsOf("StopMusicFile").empty());

  RunPlayerDeath();  // nothing runs without a hit
  EXPECT_EQ(lives, 2);
}

// The count goes from 0 to -1, and that ends the game. The respawn values are still set in the
// same call, just as after any other loss.
TEST_F(PlayerTest, LosingTheLastLifeStillRespawnsThenEndsTheGame) {
  lives = 0;
  weapon = 1;
  playerHit = 1;
  for (int frame = 1; frame <= 61; frame++) RunPlayerDeath();
  EXPECT_EQ(lives, -1);
  EXPECT_EQ(scene, kSceneGameOver);
  EXPECT_EQ(TestCallsOf("StopMusicFile").size(), 1u);
  EXPECT_EQ(playerX, 192);
  EXPECT_EQ(playerY, 320);
  EXPECT_EQ(invulnerable, 1);
  EXPECT_EQ(weapon, 0);
}

}  // namespace

namespace {

// Whole play frames: the ship's routines in their places among the others.
class PlayerFrameTest : public PlayerTest {
 protected:
  // The music is marked as already started before any frame runs.
  void SetUp() override {
    PlayerTest::SetUp();
    for (int& chip : mapChips) chip = -1;
    scrollY = 2000;
    stage = 1;
    stageMusicStarted = 1;
  }
  // A 4x4 enemy bullet standing at (x, y).
  static void PlaceEnemyBullet(int kind, double x, double y) {
    Actor& b = PlaceActor(Tama[0], x, y);
    b.kind = kind;
    b.w = 4;
    b.h = 4;
  }
  // The ship entering from below the screen, as after a lost life.
  static void StartEntry() {
    invulnerable = 1;
    invulnerableTimer = 0;
    riseCycle = 0;
    riseStep = 0;
    playerX = 128;
    playerY = 320;
  }
};

// The middle shot starts at y 200 with damage 20. Reading 190 and 19 after one frame shows that
// input runs before the bullets move. In the opposite order both values would be unchanged.
TEST_F(PlayerFrameTest, AShotMovesOnceInTheFrameItIsFired) {
  HoldKeys({kKeyZ});
  RunPlayFrame();
  EXPECT_EQ(Tama[0].flag, 1);
  EXPECT_NEAR(Tama[0].y, 200 - 10, 1e-6);
  EXPECT_EQ(Tama[0].damage, 19);
}

// The bullet lies inside the hit box, which starts at (110, 212) here. The hit test must run
// before the death sequence within a frame, so that the frame of the hit already counts as the
// first of the 61.
TEST_F(PlayerFrameTest, TheHitFrameIsTheFirstOfSixtyOne) {
  PlaceEnemyBullet(2, 112, 212);
  for (int frame = 1; frame <= 60; frame++) {
    RunPlayFrame();
    ASSERT_EQ(playerHit, 1) << frame;
  }
  EXPECT_EQ(lives, 3);
  RunPlayFrame();
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(playerHit, 0);
  EXPECT_EQ(invulnerable, 1);
}

// Right is held throughout but ignored until the period is over. Frame 301 ends it only after that
// frame's input was handled, so the first step, from 128 to 130, comes in frame 302.
TEST_F(PlayerFrameTest, AnEnteringShipRisesUntouchableForThreeHundredAndOneFrames) {
  StartEntry();
  HoldKeys({kKeyRight});
  for (int frame = 1; frame <= 301; frame++) RunPlayFrame();
  EXPECT_EQ(playerX, 128);
  EXPECT_EQ(playerY, 225);
  EXPECT_EQ(invulnerable, 0);
  RunPlayFrame();
  EXPECT_EQ(playerX, 130);
}

TEST_F(PlayerFrameTest, APauseStopsNeitherTheEntryNorTheHitNorTheDeathSequence) {
  paused = 1;
  StartEntry();
  HoldKeys({kKeyLeft});
  for (int frame = 1; frame <= 301; frame++) RunPlayFrame();
  EXPECT_EQ(invulnerable, 0);  // the period ran out during the pause
  EXPECT_EQ(playerY, 225);
  EXPECT_EQ(playerX, 128);  // but the ship took no input

  // A bullet that stopped on the ship's hit box still hits while paused.
  PlaceEnemyBullet(1, 140, 237);
  RunPlayFrame();
  EXPECT_EQ(playerHit, 1);
  EXPECT_EQ(Tama[0].x, 140);
  for (int frame = 2; frame <= 61; frame++) RunPlayFrame();
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(playerHit, 0);
  EXPECT_EQ(paused, 1);
}

}  // namespace
