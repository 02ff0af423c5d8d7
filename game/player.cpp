// The player's ship: pause keys, movement and banking, volleys, the bomb key, drawing,
// enemy-bullet hits, the death sequence and the invulnerable period.
#include "game/player.h"

#include <cstdlib>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

// Was-down flags of the keys that act on a new press in play.
int pauseKeyPWasDown = 0;
int pauseKeySWasDown = 0;
int pauseKeyQWasDown = 0;
int bombKeyWasDown = 0;

static void FireVolley() {
  // The count restarts at 0 after passing 20, so every 21st volley brings a missile.
  missileCount++;
  if (missileCount > 20) {
    SpawnMissile(playerX, playerY, 5, 270);
    missileCount = 0;
  }
  SpawnBullet(playerX + 8, playerY, 10, 10, 10, 90, 0, 0, 20);
  SpawnBullet(playerX + 16, playerY + 10, 10, 10, 10, spreadRight, 0, 0, 20);
  SpawnBullet(playerX + 2, playerY + 10, 10, 10, 10, spreadLeft, 0, 0, 20);
  PlaySoundHandle(soundHandles[kSoundShot], kPlayOnce, 1);
  // The side shots fan out over four volleys and start again: right 90, 85, 80, 75, left 90, 95,
  // 100, 105.
  spreadRight -= 5;
  if (spreadRight < 75) spreadRight = 90;
  spreadLeft += 5;
  if (spreadLeft > 105) spreadLeft = 90;
}

static void MovePlayer() {
  int right = IsKeyDown(kKeyRight);
  int left = IsKeyDown(kKeyLeft);
  if (IsKeyDown(kKeyUp)) {
    playerY -= moveY;
    if (playerY < 0) playerY = 0;
  }
  if (IsKeyDown(kKeyDown)) {
    playerY += moveY;
    if (playerY > 320 - playerH) playerY = 320 - playerH;
  }
  if (right) {
    playerX += moveX;
    if (playerX > 320 - playerW) playerX = 320 - playerW;
    if (tilt < 20) tilt++;
  }
  if (left) {
    playerX -= moveX;
    if (playerX < 0) playerX = 0;
    if (tilt > -20) tilt--;
  }
  if (!right && !left) {
    if (tilt < 0) {
      tilt++;
    } else if (tilt > 0) {
      tilt--;
    }
  }
}

void TogglePause() { paused = 1 - paused; }

void HandlePlayerInput() {
  int pDown = IsKeyDown(kKeyP) ? 1 : 0;
  int sDown = IsKeyDown(kKeyS) ? 1 : 0;
  int qDown = IsKeyDown(kKeyQ) ? 1 : 0;
  int xDown = IsKeyDown(kKeyX) ? 1 : 0;

  // The death sequence blocks these keys, pause included; the flags below are still saved, so a
  // key held through it is not a new press afterwards.
  if (playerHit != 1) {
    if ((pDown && !pauseKeyPWasDown) || (sDown && !pauseKeySWasDown) ||
        (qDown && !pauseKeyQWasDown)) {
      TogglePause();
    }
    // During the invulnerable period DrawPlayer lifts the ship by itself, so steering, bomb and
    // fire wait; pause still works.
    if (paused != 1 && invulnerable != 1) {
      MovePlayer();
      if (xDown && !bombKeyWasDown && bombing == 0) {
        bombs--;
        bombing = 1;
        // The bomb is taken first and given back if there was none: 0 becomes -1, then 0 again
        // with bombing off.
        if (bombs < 0) {
          bombs = 0;
          bombing = 0;
        }
      }
      if ((IsKeyDown(kKeyZ) || IsKeyDown(kKeySpace)) && fireWait < 0) {
        // A held key fires every third frame: the wait of 2 drops to 1 on this frame, then 0, then
        // -1, and only a negative wait fires.
        FireVolley();
        fireWait = 2;
      }
    }
    // Only the sign matters; holding at -1 keeps a long idle spell from overflowing.
    if (fireWait > -1) fireWait--;
  }

  pauseKeyPWasDown = pDown;
  pauseKeySWasDown = sDown;
  pauseKeyQWasDown = qDown;
  bombKeyWasDown = xDown;
}

void HitPlayerWithBullets() {
  if (invulnerable != 0) return;
  // The box that can be hit is smaller than the picture: a 32 by 32 ship leaves 12 by 8 pixels at
  // its middle.
  int left = (int)(playerX + 10);
  int top = (int)(playerY + 12);
  int right = (int)(playerX + playerW - 10);
  int bottom = (int)(playerY + playerH - 12);
  for (int i = 0; i < kBulletCount; i++) {
    const Actor& b = Tama[i];
    if (b.flag != 1 || b.kind == 0) continue;
    if (RectsOverlap((int)b.x, (int)b.y, (int)(b.x + b.w), (int)(b.y + b.h), left, top, right,
                     bottom)) {
      playerHit = 1;
    }
  }
}

void TickInvulnerability() {
  if (invulnerable != 1) return;
  invulnerableTimer++;
  if (invulnerableTimer > 300) {
    invulnerable = 0;
    invulnerableTimer = 0;
  }
}

void DrawPlayerShadow() {
  SetBlendMode(kBlendAlpha, 128);
  DrawImagePart((int)(playerX - scrollX + 20), (int)(playerY + 20), 0, 32, 32, 32, playerImage, 1,
                0);
  // The mode stays set until changed, so without this later pictures would be half transparent
  // too.
  SetBlendMode(kBlendNone, 255);
}

// Sprite column of the ship for its bank; tilt 5 still shows level, so the level look spans
// -5 to 5 evenly.
static int ShipColumn() {
  if (tilt <= -16) return 0;
  if (tilt <= -6) return 32;
  if (tilt <= 5) return 64;
  if (tilt <= 15) return 96;
  return 128;
}

static void DrawShipAndFlame(int column) {
  DrawImagePart((int)(playerX - scrollX + 8), (int)(playerY + 26), flameFrame * 16, 64, 16, 16,
                playerImage, 1, 0);
  DrawImagePart((int)(playerX - scrollX), (int)playerY, column, shipType * 128, 32, 32, playerImage,
                1, 0);
}

void DrawPlayer() {
  int column = ShipColumn();
  flameFrame++;
  if (flameFrame > 2) flameFrame = 0;
  if (invulnerable == 1) {
    // Nineteen of every 20 frames step, and each third step lifts the ship 1 pixel: 300 frames
    // give 285 steps and 95 pixels, from 320 to 225.
    riseCycle++;
    if (riseCycle >= 20) {
      riseCycle = 0;
    } else {
      riseStep++;
      if (riseStep > 2) {
        riseStep = 0;
        playerY -= 1;
      }
    }
    SetBlendMode(kBlendAlpha, 128);
    DrawShipAndFlame(column);
    SetBlendMode(kBlendNone, 255);
  } else if (playerHit == 0) {
    DrawShipAndFlame(column);
  }
}

void RunPlayerDeath() {
  if (playerHit != 1) return;
  deathTimer++;
  if (deathTimer <= 60) {
    if (deathTimer % 6 == 0) {
      // Two statements fix which value goes to which axis; C++ leaves open the order in which call
      // arguments are evaluated.
      int r1 = rand();
      int r2 = rand();
      SpawnExplosion(playerX + r2 % playerW, playerY + r1 % playerH, 5, 0);
      PlaySoundHandle(soundHandles[kSoundExplosion], kPlayOnce, 1);
    }
    return;
  }
  lives--;
  playerX = 192;
  // Just below the screen's bottom edge; DrawPlayer then raises the ship into view.
  playerY = 320;
  deathTimer = 0;
  playerHit = 0;
  invulnerable = 1;
  weapon = 0;
  // The ship with 0 lives still flies: starting from 5, the sixth loss ends the game.
  if (lives < 0) {
    scene = kSceneGameOver;
    StopMusicFile();
  }
}
