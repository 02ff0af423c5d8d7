// The five enemy types: movement, aim and fire, drawing, and the player's shots against them.
#include "game/enemies.h"

#include <cmath>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

namespace {

// Aim from the enemy's top-left toward the ship's centre, bullet convention.
double AimAtShip(const Actor& e) {
  return AngleToward((int)e.x, (int)e.y, (int)(playerX + playerW / 2), (int)(playerY + playerH / 2));
}

// Small aimed bullet of kind 1 from the enemy's centre.
void FireSmallBullet(const Actor& e, double angle) {
  SpawnBullet(e.x + 16, e.y + 16, 5, 5, 2, angle, 1, 0, 1);
}

void UpdateCraft1(Actor& e) {
  e.y += 2;
  e.heading = 270;
  e.timer += 1;
  if (e.timer <= 120) return;
  double aim = AimAtShip(e);
  if (!invulnerable) {
    if (difficulty == 0) {
      if (playerY > e.y) FireSmallBullet(e, aim);
    } else {
      FireSmallBullet(e, aim);
      FireSmallBullet(e, aim - 30);
      FireSmallBullet(e, aim + 30);
    }
  }
  e.timer = 0;
}

void UpdateCraft2(Actor& e) {
  e.y += 2;
  e.heading = 270;
  e.timer += 5;
  e.aim += 1;
  if (e.aim > 120) {
    double aim = AimAtShip(e);
    if (!invulnerable) {
      FireSmallBullet(e, aim);
      if (difficulty != 0) {
        FireSmallBullet(e, aim - 30);
        FireSmallBullet(e, aim + 30);
      }
    }
    e.aim = 0;
  }
  if (e.timer > 360) e.timer = 0;
  e.x = std::cos(e.timer * kDegToRad) * 30 + e.base;
}

void UpdateCraft3(Actor& e) {
  e.y += 2;
  e.heading = 270;
  e.timer += 1;
  if (e.timer > 120) {
    double aim = AimAtShip(e);
    if (!invulnerable) {
      FireSmallBullet(e, aim);
      if (difficulty != 0) {
        FireSmallBullet(e, aim + 30);
        FireSmallBullet(e, aim - 30);
      }
    }
    e.timer = 0;
  }
  if (e.y > 160) {
    if (e.x <= 120 - e.w) {
      e.x += 1;
    } else {
      e.x -= 1;
    }
  }
}

// Ground turret gun: waits 120 updates, then a salvo of shots 16 updates apart that ends when
// the shared salvoCount passes 3 on one of this gun's shots.
void UpdateTurretGun(Actor& e) {
  e.timer += 1;
  e.aim = (int)AimAtShip(e);
  if (e.timer > 120) {
    e.base += 1;
    if (e.base > 15) {
      double aim = AimAtShip(e);
      if (!invulnerable) {
        // Hard fires wherever the ship is; Normal only at a ship below the gun; Easy never.
        bool fires = difficulty == 2 || (difficulty == 1 && playerY > e.y);
        if (fires) SpawnBullet(e.x + 16, e.y + 16, 5, 5, 2, aim, 2, 0, 1);
      }
      e.base = 0;
      e.aim = (int)aim;
      salvoCount += 1;
      if (salvoCount > 3) {
        salvoCount = 0;
        e.timer = 0;
      }
    }
  }
  e.y += 1;
}

void UpdateBigShip(Actor& e) {
  if (e.x < 120) {
    e.x += 1;
    e.y += 1;
    if (e.kind == 0) e.base = 0;
  } else {
    e.y += 2;
    if (e.kind == 0) e.base = 270;
  }
  if (e.kind == 0) return;
  double aim = AimAtShip(e);
  if (!invulnerable && bigGunClock % 30 == 0) SpawnBullet(e.x + 16, e.y + 16, 4, 4, 5, aim, 3, 0, 1);
  bigGunClock += 1;
  if (bigGunClock > 120) bigGunClock = 0;
  e.aim = (int)aim;
}

void DrawEnemyPart(const Actor& e, int srcX, int srcY, int w, int h) {
  DrawImagePart((int)(e.x - scrollX), (int)e.y, srcX, srcY, w, h, enemyImage, 1, 0);
}

// The one-frame flash of a hit enemy; other types have none.
void DrawHitFlash(const Actor& e) {
  if (e.type >= 1 && e.type <= 3) {
    DrawEnemyPart(e, 576, 512, 32, 32);
  } else if (e.type == 4 && e.kind == 0) {
    DrawEnemyPart(e, 0, 608, 32, 64);
  } else if (e.type == 4 && e.kind == 1) {
    DrawEnemyPart(e, e.aim / 15 * 32, 576, 32, 32);
  } else if (e.type == 5 && e.kind == 0) {
    DrawEnemyPart(e, e.base / 15 * 64, 800, 64, 64);
  } else if (e.type == 5) {
    DrawEnemyPart(e, e.aim / 15 * 64, 928, 64, 64);
  }
}

}  // namespace

void UpdateEnemies() {
  if (paused) return;
  for (int i = 0; i < kEnemyCount; i++) {
    Actor& e = enemies[i];
    if (e.flag != 1) continue;
    switch (e.type) {
      case 1: UpdateCraft1(e); break;
      case 2: UpdateCraft2(e); break;
      case 3: UpdateCraft3(e); break;
      case 4:
        if (e.kind == 0) {
          e.y += 1;
        } else if (e.kind == 1) {
          UpdateTurretGun(e);
        }
        break;
      case 5: UpdateBigShip(e); break;
      default: break;
    }
    if (e.x > 400 || e.x < -scrollX || e.y > 320 || e.y < -32) e.flag = 0;
  }
}

void DrawEnemyShadows() {
  SetBlendMode(1, 128);
  for (int i = 0; i < kEnemyCount; i++) {
    const Actor& e = enemies[i];
    if (e.flag != 1) continue;
    if (e.type >= 1 && e.type <= 3) {
      DrawImagePart((int)(e.x - scrollX + 20), (int)(e.y + 20), e.heading / 15 * 32, 160, 32, 32,
                    enemyImage, 1, 0);
    } else if (e.type == 4 && e.kind == 0) {
      DrawImagePart((int)(e.x - scrollX), (int)(e.y + 32), 0, 256, 64, 32, enemyImage, 1, 0);
    }
  }
  SetBlendMode(0, 255);
}

void DrawEnemies() {
  for (int i = 0; i < kEnemyCount; i++) {
    Actor& e = enemies[i];
    if (e.flag != 1) continue;
    if (e.type >= 1 && e.type <= 3) {
      DrawEnemyPart(e, e.heading / 15 * 32, 0, 32, 32);
      e.spin += 15;
      if (e.spin > 360) e.spin = 0;
      DrawEnemyPart(e, e.spin / 15 * 32, 32, 32, 32);
    } else if (e.type == 4 && e.kind == 1) {
      DrawEnemyPart(e, e.aim / 15 * 32, 64, 32, 32);
    } else if (e.type == 4 && e.kind == 0) {
      DrawEnemyPart(e, 0, 96, 32, 64);
    } else if (e.type == 5 && e.kind == 0) {
      DrawEnemyPart(e, e.base / 15 * 64, 288, 64, 64);
    } else if (e.type == 5) {
      DrawEnemyPart(e, e.aim / 15 * 64, 416, 64, 64);
    }
  }
}

namespace {

// The player's shots in flight at the start of a hit pass, with their rectangles; a shot that
// hits is freed during the pass, so its flag is read again before each test.
struct ShotBox {
  int index;
  int left, top, right, bottom;
};
ShotBox shotBoxes[kBulletCount];
int shotBoxCount = 0;

void ListShotsInFlight() {
  shotBoxCount = 0;
  for (int j = 0; j < kBulletCount; j++) {
    const Actor& s = Tama[j];
    if (s.flag != 1 || s.kind != 0) continue;
    shotBoxes[shotBoxCount++] = ShotBox{j, (int)s.x, (int)s.y, (int)(s.x + s.w), (int)(s.y + s.h)};
  }
}

}  // namespace

void HitEnemiesWithShots() {
  ListShotsInFlight();
  for (int i = 0; i < kEnemyCount; i++) {
    Actor& e = enemies[i];
    if (e.flag != 1) continue;
    const int left = (int)e.x, top = (int)e.y, right = (int)(e.x + e.w), bottom = (int)(e.y + e.h);
    for (int k = 0; k < shotBoxCount; k++) {
      const ShotBox& box = shotBoxes[k];
      // The boxes first: they lie side by side, the shots' records far apart.
      if (!RectsOverlap(box.left, box.top, box.right, box.bottom, left, top, right, bottom)) continue;
      Actor& s = Tama[box.index];
      if (s.flag != 1) continue;
      s.flag = 0;
      e.hp -= s.damage;
      DrawHitFlash(e);
      PlaySoundHandle(soundHandles[kSoundHit], 1, 1);
      SpawnSpark(s.x, s.y);
      if (e.hp < 0) {
        if (e.type == 4 && e.kind == 0) LayCrater(e);
        e.flag = 0;
        SpawnExplosion(e.x, e.y, 5, 0);
        PlaySoundHandle(soundHandles[kSoundExplosion], 1, 1);
        score += 100;
        break;
      }
    }
  }
}

void LayCrater(const Actor& base) {
  int col = (int)base.x / 16;
  int row = (int)(scrollY + base.y + 32) / 16;
  const int pieces[2][2] = {{16, 17}, {42, 43}};  // [row offset][column offset]
  for (int dr = 0; dr < 2; dr++) {
    for (int dc = 0; dc < 2; dc++) {
      int c = col + dc;
      int r = row + dr;
      // A base spawned from the map's last rows reaches below it; those cells are skipped.
      if (c < 0 || c >= kMapColumns || r < 0 || r >= kMapRows) continue;
      stageMap[c][r][0] = pieces[dr][dc];
    }
  }
}
