// Motion and drawing of the bullet pool: player shots (kind 0) and enemy bullets (kinds 1-4).
#include "game/bullets.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/actor.h"
#include "game/geometry.h"
#include "game/play_state.h"
#include "kit/kit.h"

namespace {

// The heading each bullet record last moved by, with its cosine and sine: most bullets fly
// straight, and the two cost more than the rest of the move.
struct Heading {
  bool known;
  double angle;
  double cos, sin;
};
Heading headings[kBulletCount];

}  // namespace

void MoveBullets() {
  if (paused) return;
  for (int i = 0; i < kBulletCount; i++) {
    Actor& b = Tama[i];
    if (b.flag != 1) continue;
    if (b.kind == 4) {
      // Kind 4 sits on a widening circle about a fixed stage point, wherever the boss is.
      int step = rand() % 10 + 1;
      if (b.turn == 0) {
        b.frame += step;
      } else {
        b.frame -= step;
      }
      b.radius += rand() % 3 + 1;
      b.x = std::cos(b.frame * kDegToRad) * b.radius + 200;
      b.y = std::sin(b.frame * kDegToRad) * b.radius + 120;
    } else {
      Heading& h = headings[i];
      // Compared bit for bit, so a NaN heading and -0 are kept apart like any other.
      if (!h.known || std::memcmp(&h.angle, &b.angle, sizeof h.angle) != 0) {
        h.known = true;
        h.angle = b.angle;
        h.cos = std::cos(b.angle * kDegToRad);
        h.sin = std::sin(b.angle * kDegToRad);
      }
      b.x += h.cos * b.speed;
      b.y -= h.sin * b.speed;
    }
    b.damage--;
    if (b.damage < 1) b.damage = 1;
    if (b.kind == 0) {
      b.timer = (int)b.angle;
    } else if (b.kind == 1) {
      b.timer += 5;
    }
    if (b.timer > 360) b.timer = 0;
    if (b.x > 480 || b.x < -300 || b.y > 4800 || b.y < -300) {
      b.flag = 0;
      b.frame = 0;
      b.radius = 0;
    }
  }
}

void DrawBulletShadows() {
  SetBlendMode(kBlendAlpha, 128);
  for (int i = 0; i < kBulletCount; i++) {
    const Actor& b = Tama[i];
    if (b.flag != 1) continue;
    int x = (int)(b.x - scrollX + 20);
    int y = (int)(b.y + 20);
    int column = b.timer / 15;
    if (b.kind == 0) {
      DrawImagePart(x, y, 16 * column, 80, 16, 16, bulletImage, 1, 0);
    } else if (b.kind == 1) {
      DrawImagePart(x, y, 16 * column, 48, 16, 16, bulletImage, 1, 0);
    } else if (b.kind == 2) {
      DrawImagePart(x, y, 0, 64, 16, 16, bulletImage, 1, 0);
    }
  }
  SetBlendMode(kBlendNone, 255);
}

void DrawBullets() {
  for (int i = 0; i < kBulletCount; i++) {
    const Actor& b = Tama[i];
    if (b.flag != 1) continue;
    int x = (int)(b.x - scrollX);
    int y = (int)b.y;
    int column = b.timer / 15;
    switch (b.kind) {
      case 0:
        DrawImagePart(x, y, 16 * column, 32, 16, 16, bulletImage, 1, 0);
        break;
      case 1:
        DrawImagePart(x, y, 16 * column, 0, 16, 16, bulletImage, 1, 0);
        break;
      case 2:
        DrawImagePart(x, y, 0, 16, 16, 16, bulletImage, 1, 0);
        break;
      case 3:
      case 4:
        DrawImagePart(x, y, 0, 96, 8, 8, bulletImage, 1, 0);
        break;
      default:
        break;
    }
  }
}
