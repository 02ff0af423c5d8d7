// Explosions and missile smoke (twelve-frame animations) and the one-pixel sparks.
#include "game/effects.h"

#include <cmath>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

// Drawing also advances the animation, so the call rate sets its speed. With a delay of 5 each of
// the twelve pictures lasts six calls and the record is freed after 72; a pause freezes the
// picture but keeps it on screen.
void DrawExplosions() {
  for (int i = 0; i < kExplosionCount; i++) {
    Actor& e = explosions[i];
    if (e.flag != 1) continue;
    int x = (int)(e.x - scrollX);
    int y = (int)e.y;
    if (e.kind == 0) {
      DrawImagePart(x, y, 80 * e.frame, 0, 80, 80, explosionImage, 1, 0);
    } else if (e.kind == 1) {
      DrawImagePart(x, y, 32 * e.frame, 96, 32, 32, itemImage, 1, 0);
    } else if (e.kind == 2) {
      DrawImagePart(x, y, 32 * e.frame, 160, 32, 32, itemImage, 1, 0);
    }
    if (paused) continue;
    e.timer++;
    if (e.timer > e.delay) {
      e.timer = 0;
      e.frame++;
      if (e.frame > 11) {
        e.flag = 0;
        e.frame = 0;
      }
    }
  }
}

void MoveSparks() {
  if (paused) return;
  for (int i = 0; i < kSparkCount; i++) {
    Actor& s = sparks[i];
    if (s.flag != 1) continue;
    s.x += std::cos(s.angle * kDegToRad) * s.speed;
    // Subtracted because angles turn upward while screen y grows downward.
    s.y -= std::sin(s.angle * kDegToRad) * s.speed;
    // A spark that starts with timer 10 moves 11 times before its record is freed.
    s.timer--;
    if (s.timer < 0) s.flag = 0;
  }
}

void DrawSparks() {
  // Unlike explosions, sparks are hidden during a pause.
  if (paused) return;
  int white = MakeColor(255, 255, 255);
  for (int i = 0; i < kSparkCount; i++) {
    const Actor& s = sparks[i];
    if (s.flag != 1) continue;
    DrawDot((int)(s.x - scrollX), (int)s.y, white);
  }
}
