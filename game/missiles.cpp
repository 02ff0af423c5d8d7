// The sub-weapon's missiles: steering by the held weapon, movement, drawing with smoke, and hits
// on enemies.
#include "game/missiles.h"

#include <cmath>

#include "game/actor.h"
#include "game/bosses.h"
#include "game/enemies.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

namespace {

constexpr double kPi = 3.1415927;

bool BossInPlay() {
  const Actor* boss = CurrentBoss();
  return boss && boss->flag == 1;
}

// Turns a homing missile 6 degrees toward homingTarget, the shorter way. The farthest enemy
// from the ship becomes the target while the missile is young; bestDistance carries across
// the missiles of one pass. Neither the ship nor the enemies move during the pass, so only
// the first young missile's look can find a farther enemy: the later ones skip it.
void SteerHoming(Actor& m, double& bestDistance, bool& looked) {
  if (m.age <= 60 && !looked) {
    looked = true;
    for (int k = 0; k < kEnemyCount; k++) {
      const Actor& e = enemies[k];
      if (e.flag != 1) continue;
      double d = PointDistance((int)playerX, (int)playerY, (int)e.x, (int)e.y);
      if (d > bestDistance) {
        bestDistance = d;
        homingTarget = k;
      }
    }
  }
  if (homingTarget < 0 || homingTarget >= kEnemyCount) return;
  const Actor& target = enemies[homingTarget];
  double wanted = std::atan2(target.y - m.y, target.x - m.x) * 180 / kPi;
  if (wanted < 0) wanted += 360;
  if (BossInPlay()) return;
  int d = (int)(wanted - m.heading);
  if ((d > 0 && d <= 180) || d <= -180) {
    m.heading += 6;
  } else if (d > 180 || (d > -180 && d < 0)) {
    m.heading -= 6;
  }
  if (m.heading >= 360) m.heading -= 360;
  if (m.heading < 0) m.heading += 360;
}

}  // namespace

void MoveMissiles() {
  int held = weapon;
  double bestDistance = 0;
  bool looked = false;
  for (int i = 0; i < kMissileCount; i++) {
    Actor& m = missiles[i];
    if (m.flag != 1) continue;
    m.damage -= 1;
    if (m.damage < 5) m.damage = 5;
    if (held == 0) {
      m.heading = 270;
    } else if (held == 1) {
      SteerHoming(m, bestDistance, looked);
    } else if (held == 2) {
      accelCount += 1;
      m.heading = 270;
      if (accelCount > 5) {
        m.speed += 1;
        accelCount = 0;
      }
    }
    if (!paused) {
      double r = m.heading * kPi / 180;
      m.x += std::cos(r) * m.speed;
      m.y += std::sin(r) * m.speed;
    }
    if (m.x < 0 || m.x - scrollX > 320 || m.y < 0 || m.y > 320) m.flag = 0;
    m.age += 1;
  }
}

void DrawMissiles() {
  int held = weapon;
  for (int i = 0; i < kMissileCount; i++) {
    const Actor& m = missiles[i];
    if (m.flag != 1) continue;
    DrawImagePart((int)(m.x - scrollX), (int)m.y, m.heading / 15 * 32, held == 1 ? 64 : 128, 32, 32,
                  itemImage, 1, 0);
    missileSmoke[i] += 1;
    if (missileSmoke[i] > 5) {
      missileSmoke[i] = 0;
      if (held == 1 || held == 2) SpawnExplosion(m.x, m.y, 1, held);
    }
  }
}

namespace {

// The missiles in flight at the start of the hit test, in pool order, side by side.
struct MissileSpot {
  int index;
  double x, y;
};
MissileSpot missileSpots[kMissileCount];
int missileSpotCount = 0;

void ListMissilesInFlight() {
  missileSpotCount = 0;
  for (int j = 0; j < kMissileCount; j++)
    if (missiles[j].flag == 1) missileSpots[missileSpotCount++] = MissileSpot{j, missiles[j].x, missiles[j].y};
}

}  // namespace

void HitEnemiesWithMissiles() {
  ListMissilesInFlight();
  for (int i = 0; i < kEnemyCount; i++) {
    Actor& e = enemies[i];
    if (e.flag != 1) continue;
    for (int k = 0; k < missileSpotCount; k++) {
      const MissileSpot& spot = missileSpots[k];
      if (!(e.x + e.w > spot.x && spot.x + 32 > e.x && e.y + e.h > spot.y && spot.y + 32 > e.y)) continue;
      Actor& m = missiles[spot.index];
      // Gone on an enemy before this one.
      if (m.flag != 1) continue;
      e.flag = 0;
      if (e.kind == 0 && e.type == 4) LayCrater(e);
      SpawnExplosion(m.x, m.y, 5, 0);
      PlaySoundHandle(soundHandles[kSoundExplosion], 1, 1);
      m.flag = 0;
      score += 100;
      break;
    }
  }
}
