// The two stage bosses: phase machine and fire patterns, drawing, hits and the death sequence.
#include "game/bosses.h"

#include <cmath>
#include <cstdlib>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

namespace {

// Picture size and image of the current stage's boss (the hit box is the same size).
int BossPictureW() { return stage == 1 ? 160 : 172; }
int BossPictureH() { return stage == 1 ? 120 : 135; }
int BossImage() { return stage == 1 ? bossImage1 : bossImage2; }

// Aims from a point inside the boss, (80, 48) from its corner, to the ship's centre; RunStreams
// fires its aimed shot from that same point.
double BossAim(const Actor& b) {
  return AngleToward((int)(b.x + 80), (int)(b.y + 48), (int)(playerX + playerW / 2),
                     (int)(playerY + playerH / 2));
}

void FireBossBullet(double x, double y, double angle, int kind, int turn) {
  SpawnBullet(x, y, 16, 16, 2, angle, kind, turn, 1);
}

// Pause between the two attacks: the 61st call moves on to phase 3.
void RunRest(Actor& b) {
  b.delay += 1;
  if (b.delay > 60) {
    b.timer = 3;
    b.delay = 0;
  }
}

// Returns to phase 1 with the counters at 0, because the phases reuse these fields for different
// jobs: frame is an angle in RunStreams but a call count in RunFans.
void EndSweepPhase(Actor& b) {
  b.timer = 1;
  b.delay = 0;
  b.frame = 0;
  b.radius = 0;
  b.sweep = 0;
}

// Stage 1, phase 1: two turning streams and an aimed shot every 21st frame.
void RunStreams(Actor& b) {
  double aim = BossAim(b);
  b.delay += 1;
  circleAngle += 1;
  if (difficulty == 2) {
    // Circles the point (110, 0) at a radius of 10, one degree per call.
    b.x = 110 + 10 * std::sin(circleAngle * kDegToRad);
    b.y = 10 * std::cos(circleAngle * kDegToRad);
  }
  // frame and radius are the two streams' headings, turning 30 degrees a call in opposite senses:
  // frame climbs to 360 and restarts at 0, radius falls to 0 and restarts at 360.
  b.frame += 30;
  if (b.frame > 360) b.frame = 0;
  b.radius -= 30;
  if (b.radius < 0) b.radius = 360;
  b.sweep += 1;
  if (!bombing) {
    FireBossBullet(b.x + 39, b.y + 79, b.frame, 1, 0);
    FireBossBullet(b.x + 123, b.y + 79, b.radius, 1, 0);
    // sweep keeps counting while fire is held back, so an overdue aimed shot leaves on the first
    // call that allows it.
    if (b.sweep > 20 && !invulnerable) {
      FireBossBullet(b.x + 80, b.y + 48, aim, 2, 0);
      b.sweep = 0;
    }
  }
  if (b.delay > 240) {
    circleAngle = 0;
    b.timer = 2;
    b.delay = 0;
    b.radius = 0;
    // Seeds the second heading of RunSweeps. From 9 it runs 27, 45 and on to 351, midway between
    // multiples of 18; the wrap there restarts at 9 on every difficulty.
    b.sweep = difficulty == 0 ? 15 : 9;
  }
}

// Stage 1, phase 3: one bullet a frame along one of two sweeps, switching every 31 frames.
void RunSweeps(Actor& b) {
  b.delay += 1;
  b.radius += 1;
  if (b.radius > 30) {
    // The 301 calls of the phase flip this nine times and EndSweepPhase leaves it as it is, so the
    // next round opens with the other sweep.
    sweepToggle = 1 - sweepToggle;
    b.radius = 0;
  }
  if (sweepToggle == 0) {
    b.frame += 18;
  } else {
    b.sweep += 18;
  }
  if (b.frame > 360) b.frame = 0;
  if (b.sweep > 360) b.sweep = 9;
  if (!bombing && !invulnerable) {
    FireBossBullet(b.x + 80, b.y + 48, sweepToggle == 0 ? b.frame : b.sweep, 2, 0);
  }
  if (b.delay > 300) EndSweepPhase(b);
}

// Stage 2, phase 1: an aimed fan of five every 61 frames.
void RunFans(Actor& b) {
  double aim = BossAim(b);
  b.delay += 1;
  b.frame += 1;
  if (b.delay > 60) {
    b.delay = 0;
    if (!bombing && !invulnerable) {
      const int offsets[5] = {30, 15, 0, -15, -30};
      for (int k = 0; k < 5; k++) FireBossBullet(b.x + 39, b.y + 79, aim + offsets[k], 1, 0);
    }
  }
  // The phase lasts 241 calls and so has room for three fans, at calls 61, 122 and 183.
  if (b.frame > 240) {
    b.timer = 2;
    b.delay = 0;
    b.frame = 0;
  }
}

// Stage 2, phase 3: a pair of orbiting bullets of opposite sense every second frame.
void RunSpirals(Actor& b) {
  b.delay += 1;
  b.frame += 1;
  if (b.frame > 1) {
    b.frame = 0;
    if (!bombing && !invulnerable) {
      // The muzzle position holds only until MoveBullets first moves the pair, since kind 4 is
      // placed on a circle around (200, 120).
      FireBossBullet(b.x + 39, b.y + 79, 0, 4, 0);
      FireBossBullet(b.x + 39, b.y + 79, 0, 4, 1);
    }
  }
  if (b.delay > 300) EndSweepPhase(b);
}

// srcY picks the row of the sheet: 0 is the usual picture, BossPictureH() the one alternated in on
// hits.
void DrawBossPicture(const Actor& b, int srcY) {
  DrawImagePart((int)(b.x - scrollX), (int)b.y, 0, srcY, BossPictureW(), BossPictureH(), BossImage(),
                1, 0);
}

}  // namespace

Actor* CurrentBoss() {
  if (stage != 1 && stage != 2) return nullptr;
  return &bosses[stage - 1];
}

void UpdateBoss() {
  if (paused) return;
  Actor* b = CurrentBoss();
  if (!b || b->flag != 1) return;
  // timer holds the phase number. Phase 0 is the entry: 121 calls of one pixel down, without
  // firing.
  if (b->timer == 0) {
    b->y += 1;
    b->delay += 1;
    if (b->delay > 120) {
      b->timer = 1;
      b->delay = 0;
    }
    return;
  }
  switch (b->timer) {
    case 1:
      if (stage == 1) {
        RunStreams(*b);
      } else {
        RunFans(*b);
      }
      break;
    case 2: RunRest(*b); break;
    case 3:
      if (stage == 1) {
        RunSweeps(*b);
      } else {
        RunSpirals(*b);
      }
      break;
    default: break;
  }
}

void DrawBoss() {
  Actor* b = CurrentBoss();
  if (!b || b->flag != 1) return;
  DrawBossPicture(*b, 0);
}

void HitBossWithShots() {
  Actor* b = CurrentBoss();
  if (!b) return;
  for (int j = 0; j < kBulletCount; j++) {
    const Actor& s = Tama[j];
    if (s.flag != 1 || s.kind != 0 || b->flag != 1) continue;
    if (!RectsOverlap((int)s.x, (int)s.y, (int)(s.x + s.w), (int)(s.y + s.h), (int)b->x, (int)b->y,
                      (int)(b->x + b->w), (int)(b->y + b->h))) {
      continue;
    }
    b->hp -= s.damage;
    bossFlash = 1 - bossFlash;
    DrawBossPicture(*b, bossFlash == 0 ? BossPictureH() : 0);
    SpawnSpark(s.x, s.y);
    PlaySoundHandle(soundHandles[kSoundHit], 1, 1);
    // Strictly below 0: a boss left with exactly 0 fights on.
    if (b->hp < 0) {
      SpawnExplosion(s.x, s.y, 5, 0);
      bossDown = 1;
    }
  }
}

void HitBossWithMissiles() {
  Actor* b = CurrentBoss();
  if (!b || b->flag != 1) return;
  for (int i = 0; i < kMissileCount; i++) {
    Actor& m = missiles[i];
    // The pass stops at the first free record.
    if (m.flag != 1) break;
    if (!(b->x + b->w > m.x && m.x + 32 > b->x && b->y + b->h > m.y && m.y + 32 > b->y)) continue;
    b->hp -= m.damage;
    SpawnExplosion(m.x, m.y, 5, 0);
    PlaySoundHandle(soundHandles[kSoundExplosion], 1, 1);
    m.flag = 0;
    if (b->hp < 0) {
      SpawnExplosion(m.x, m.y, 5, 0);
      bossDown = 1;
    }
  }
}

void RunBossDeath() {
  if (bossDown != 1) return;
  Actor* b = CurrentBoss();
  if (!b) return;
  // Repeated on each call of the sequence, so bullets fired meanwhile by either side are removed
  // too.
  for (int j = 0; j < kBulletCount; j++) {
    if (Tama[j].flag == 1) Tama[j].flag = 0;
  }
  bossDeathTimer += 1;
  if (bossDeathTimer >= 120) {
    stageClear = 1;
    b->flag = 0;
    bossDeathTimer = 0;
    bossBlastTimer = 0;
    scene = kSceneResults;
    return;
  }
  bossBlastTimer += 1;
  // A blast every sixth call, 19 of them before the 120th call ends the sequence.
  if (bossBlastTimer > 5) {
    bossBlastTimer = 0;
    int r1 = rand();
    int r2 = rand();
    // An unspawned record has no size; keep the blast at its corner rather than divide by 0.
    int dx = b->w > 0 ? r2 % b->w : 0;
    int dy = b->h > 0 ? r1 % b->h : 0;
    SpawnExplosion(b->x + dx, b->y + dy, 5, 0);
    PlaySoundHandle(soundHandles[kSoundExplosion], 1, 1);
  }
}
