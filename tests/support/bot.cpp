// The bot of the whole-game tests: what it sees, how it dodges, where it heads.
#include "tests/support/bot.h"

#include <cmath>

#include "game/actor.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

constexpr double kDegToRad = 0.0174532925;
constexpr int kHorizon = 24;        // frames of look-ahead for dodging
constexpr double kMargin = 2.0;     // pixels of safety around the hit box
constexpr int kWindingHorizon = 12; // frames the boss's winding bullets are followed
constexpr int kReactionFrames = 10; // a new bullet is noticed only after a sixth of a second
constexpr int kBombWithin = 2;      // bomb when a hit is this many frames away at best

struct Move {
  int dx, dy;
};
constexpr Move kMoves[9] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Where an enemy bullet will be after t more moves. Straight bullets are exact; the boss's
// winding bullets take random steps, so they are followed on their average step with an
// allowance that grows with the spread of those steps.
void PredictBullet(const Actor& b, int t, double* x, double* y, double* slack) {
  if (b.kind != 4) {
    *x = b.x + std::cos(b.angle * kDegToRad) * b.speed * t;
    *y = b.y - std::sin(b.angle * kDegToRad) * b.speed * t;
    *slack = 0;
    return;
  }
  const double sense = b.turn == 0 ? 1.0 : -1.0;
  const double angle = b.frame + sense * 5.5 * t;
  const double radius = b.radius + 2.0 * t;
  const double spread = std::sqrt(static_cast<double>(t));
  *x = std::cos(angle * kDegToRad) * radius + 200;
  *y = std::sin(angle * kDegToRad) * radius + 120;
  *slack = 1.0 + 0.5 * spread + radius * 0.04 * spread;
}

// The bullets near enough to matter, as boxes (already widened by the margin) for each of
// the next kHorizon frames.
struct Box {
  double left, top, right, bottom;
};
constexpr int kMaxNear = 1024;
Box nearBox[kMaxNear][kHorizon + 1];
int nearCount = 0;

int framesInFlight[kBulletCount];  // per bullet record, frames the bot has seen it fly

// Called on every play frame, so that reaction runs on while the ship cannot act.
void WatchBullets() {
  for (int k = 0; k < kBulletCount; k++)
    framesInFlight[k] = (Tama[k].flag == 1 && Tama[k].kind != 0) ? framesInFlight[k] + 1 : 0;
}

void GatherNearBullets() {
  nearCount = 0;
  for (int k = 0; k < kBulletCount; k++) {
    const Actor& b = Tama[k];
    if (b.flag != 1 || b.kind == 0) continue;
    if (framesInFlight[k] <= kReactionFrames) continue;  // not noticed yet
    const double reach = b.speed * kHorizon + 64.0;
    if (b.kind != 4 && (std::fabs(b.x - playerX) > reach || std::fabs(b.y - playerY) > reach)) continue;
    for (int t = 1; t <= kHorizon; t++) {
      double bx, by, slack;
      PredictBullet(b, t, &bx, &by, &slack);
      const double e = kMargin + slack;
      // The winding bullets' guesses soon say nothing; past a few frames they are left out.
      if (b.kind == 4 && t > kWindingHorizon) bx = by = -1e6;
      nearBox[nearCount][t] = {bx - e, by - e, bx + b.w + e, by + b.h + e};
    }
    nearCount++;
  }
}

// A plan: hold one move for `split` frames, then another to the end of the horizon.
struct Plan {
  int first, second, split;
};

// The first of the next kHorizon frames in which following the plan puts a bullet on the
// ship's hit box; kHorizon + 1 when none.
int FirstHit(const Plan& plan) {
  double px = playerX, py = playerY;
  for (int t = 1; t <= kHorizon; t++) {
    const Move& m = kMoves[t <= plan.split ? plan.first : plan.second];
    px += m.dx * moveX;
    py += m.dy * moveY;
    if (px < 0) px = 0;
    if (px > 320 - playerW) px = 320 - playerW;
    if (py < 0) py = 0;
    if (py > 320 - playerH) py = 320 - playerH;
    const double l = px + 10, r = px + playerW - 10, top = py + 12, bottom = py + playerH - 12;
    for (int i = 0; i < nearCount; i++) {
      const Box& b = nearBox[i][t];
      if (b.left < r && l < b.right && b.top < bottom && top < b.bottom) return t;
    }
  }
  return kHorizon + 1;
}

// Where the bot would like its ship's top-left corner: at a falling item, else under the boss,
// else under the lowest enemy still above it, else back to the middle.
void ChooseTarget(double* tx, double* ty) {
  *tx = 144;
  *ty = 240;
  const Actor* boss = (stage == 1 || stage == 2) ? &bosses[stage - 1] : nullptr;
  for (const Actor& it : items) {
    if (it.flag == 1 && it.y > 0 && it.y < 300) {
      *tx = it.x;
      *ty = it.y < 160 ? 200 : it.y;
      return;
    }
  }
  if (boss && boss->flag == 1) {
    *tx = boss->x + boss->w / 2 - playerW / 2;
    return;
  }
  double best = -1e9;
  for (const Actor& e : enemies) {
    if (e.flag != 1 || e.y > playerY - 16 || e.y < -16) continue;
    if (e.y > best) {
      best = e.y;
      *tx = e.x + e.w / 2 - playerW / 2;
    }
  }
}

bool bombWasHeld = false;

}  // namespace

void ResetBot() {
  for (int& f : framesInFlight) f = 0;
  nearCount = 0;
  bombWasHeld = false;
}

void HoldBotKeys(bool dodge) {
  int best = 0, bestHit = -1;
  double bestDistance = 1e18;
  double tx, ty;
  ChooseTarget(&tx, &ty);
  WatchBullets();
  const bool canAct = !invulnerable && !playerHit;
  if (canAct) {
    if (dodge) {
      GatherNearBullets();
    } else {
      nearCount = 0;
    }
    // Every steady move and every move that turns once; the one that stays clear longest,
    // and of those the one that heads best for the target.
    for (int split = 4; split <= kHorizon; split += 4) {
      for (int i = 0; i < 9; i++) {
        const double nx = playerX + kMoves[i].dx * moveX, ny = playerY + kMoves[i].dy * moveY;
        const double distance = std::fabs(nx - tx) * 4 + std::fabs(ny - ty);
        for (int j = 0; j < 9; j++) {
          if (split == kHorizon && j != i) continue;
          if (bestHit > kHorizon && distance >= bestDistance) continue;
          const int hit = FirstHit({i, j, split});
          if (hit > bestHit || (hit == bestHit && distance < bestDistance)) {
            best = i;
            bestHit = hit;
            bestDistance = distance;
          }
        }
      }
    }
  }
  TestReleaseAllKeys();
  TestSetKey(kKeyZ, true);
  const Move& m = kMoves[best];
  if (m.dx < 0) TestSetKey(kKeyLeft, true);
  if (m.dx > 0) TestSetKey(kKeyRight, true);
  if (m.dy < 0) TestSetKey(kKeyUp, true);
  if (m.dy > 0) TestSetKey(kKeyDown, true);
  const bool bomb = dodge && canAct && bestHit <= kBombWithin && bombs > 0 && !bombing && !bombWasHeld;
  if (bomb) TestSetKey(kKeyX, true);
  bombWasHeld = bomb;
}
