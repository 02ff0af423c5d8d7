// The heaviest play frames, run through RunPlayFrame on the headless kit with the generated
// data: every pool full; the same with 300 of the bullets being the player's shots hitting
// enemies; and the frame in which the bomb goes off with every pool full. Each frame starts
// from the same filled pools (restored outside the timed part); prints median, p99 and max of
// the wall-clock time, and of the thread's CPU time, which a busy machine inflates less.
//
//   bench_play_frame [frames] [data folder] [full|shots|bomb]
//   (defaults: 2000 frames, the build's data folder, all three rows)
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "game/actor.h"
#include "game/main_loop.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "game/player.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

// Everything a play frame changes, so that every timed frame starts alike.
struct PlaySnapshot {
  Actor bullets[kBulletCount];
  Actor enemyPool[kEnemyCount];
  Actor explosionPool[kExplosionCount];
  Actor sparkPool[kSparkCount];
  Actor itemPool[kItemCount];
  Actor missilePool[kMissileCount];
  Actor bossPool[kBossCount];
  Actor blast;
  int blink[kItemCount];
  int smoke[kMissileCount];
  int map[kMapColumns][kMapRows][kMapLayers];
};

struct Scalar {
  int* value;
  int saved;
};
struct Real {
  double* value;
  double saved;
};

PlaySnapshot snapshot;
std::vector<Scalar> scalars;
std::vector<Real> reals;

void Save() {
  std::memcpy(snapshot.bullets, Tama, sizeof Tama);
  std::memcpy(snapshot.enemyPool, enemies, sizeof enemies);
  std::memcpy(snapshot.explosionPool, explosions, sizeof explosions);
  std::memcpy(snapshot.sparkPool, sparks, sizeof sparks);
  std::memcpy(snapshot.itemPool, items, sizeof items);
  std::memcpy(snapshot.missilePool, missiles, sizeof missiles);
  std::memcpy(snapshot.bossPool, bosses, sizeof bosses);
  snapshot.blast = bombBlast;
  std::memcpy(snapshot.blink, itemBlink, sizeof itemBlink);
  std::memcpy(snapshot.smoke, missileSmoke, sizeof missileSmoke);
  std::memcpy(snapshot.map, stageMap, sizeof stageMap);
  scalars.clear();
  for (int* v : {&score, &lives, &bombs, &stage, &difficulty, &scrollX, &scrollY, &weapon, &paused,
                 &invulnerable, &tilt, &flameFrame, &fireWait, &spreadRight, &spreadLeft, &missileCount,
                 &invulnerableTimer, &playerHit, &deathTimer, &bombing, &bombSoundPlayed, &bossDown,
                 &stageClear, &bossFlash, &salvoCount, &bigGunClock, &itemFrame, &itemTick, &homingTarget,
                 &accelCount, &scene, &bombKeyWasDown, &pauseKeyPWasDown, &pauseKeySWasDown,
                 &pauseKeyQWasDown, &riseCycle, &riseStep})
    scalars.push_back({v, *v});
  reals.clear();
  for (double* v : {&playerX, &playerY}) reals.push_back({v, *v});
}

void Restore() {
  std::memcpy(Tama, snapshot.bullets, sizeof Tama);
  std::memcpy(enemies, snapshot.enemyPool, sizeof enemies);
  std::memcpy(explosions, snapshot.explosionPool, sizeof explosions);
  std::memcpy(sparks, snapshot.sparkPool, sizeof sparks);
  std::memcpy(items, snapshot.itemPool, sizeof items);
  std::memcpy(missiles, snapshot.missilePool, sizeof missiles);
  std::memcpy(bosses, snapshot.bossPool, sizeof bosses);
  bombBlast = snapshot.blast;
  std::memcpy(itemBlink, snapshot.blink, sizeof itemBlink);
  std::memcpy(missileSmoke, snapshot.smoke, sizeof missileSmoke);
  std::memcpy(stageMap, snapshot.map, sizeof stageMap);
  for (const Scalar& s : scalars) *s.value = s.saved;
  for (const Real& r : reals) *r.value = r.saved;
}

enum class Kind { kFull, kShotsHitting, kBomb };

double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

// Fills every pool of stage 1 in the middle of the stage, the ship low on the screen with
// homing missiles and fire held.
void FillPools(Kind kind) {
  std::srand(1);
  for (Actor& a : Tama) a.flag = 0;
  for (Actor& a : enemies) a.flag = 0;
  for (Actor& a : explosions) a.flag = 0;
  for (Actor& a : sparks) a.flag = 0;
  for (Actor& a : items) a.flag = 0;
  for (Actor& a : missiles) a.flag = 0;
  for (Actor& a : bosses) a.flag = 0;
  bombBlast.flag = 0;

  scene = kScenePlay;
  stage = 1;
  difficulty = 2;
  paused = 0;
  invulnerable = 0;
  invulnerableTimer = 0;
  playerHit = 0;
  deathTimer = 0;
  playerX = 128;
  playerY = 272;
  scrollX = 8;
  scrollY = 2400;
  weapon = 1;
  fireWait = -1;
  bombs = 7;
  bombing = 0;
  bombSoundPlayed = 0;
  bombKeyWasDown = 0;
  homingTarget = -1;

  // 100 enemies: 20 of each type; types 4 and 5 as a base or body with its gun.
  for (int n = 0; n < 20; n++) {
    const double x = 8 + (n % 5) * 44;
    const double y = 8 + (n / 5) * 44;
    const int type = 1 + n % 3;
    SpawnEnemy(x, y, 32, 32, type, 1 << 20, 0);
    SpawnEnemy(x + 20, y + 10, 32, 32, 1 + (n + 1) % 3, 1 << 20, 0);
  }
  for (int n = 0; n < 30; n++) {
    const double x = 4 + (n % 6) * 38;
    const double y = 20 + (n / 6) * 40;
    const int type = n < 15 ? 4 : 5;
    SpawnEnemy(x, y, 16, 16, type, 1 << 20, 0);
    SpawnEnemy(x, y, 32, 32, type, 1 << 20, 1);
  }
  // The boss of stage 1 over the top of the screen, in its first firing phase.
  SpawnBoss(48, 10, 160, 120, 1 << 30);
  bosses[0].timer = 1;
  // 300 homing missiles climbing from the ship.
  for (int n = 0; n < kMissileCount; n++) SpawnMissile(8 + (n * 7) % 220, 60 + (n * 13) % 240, 5, 270 - 90 + n % 180);
  // 50 explosions (a third of them missile smoke) and 50 sparks.
  for (int n = 0; n < kExplosionCount; n++)
    SpawnExplosion(-20 + (n * 37) % 240, (n * 53) % 300, 5, n % 3 == 0 ? 1 + n % 2 : 0);
  for (int n = 0; n < kExplosionCount; n++) explosions[n].frame = n % 12;
  for (int n = 0; n < kSparkCount; n++) SpawnSpark(10 + (n * 29) % 220, 10 + (n * 31) % 300);
  // 10 falling items.
  SpawnItem(0, 0, 1);
  for (int n = 0; n < kItemCount; n++) {
    items[n].x = 12 + n * 22;
    items[n].y = 40 + (n * 17) % 200;
    items[n].kind = 1 + n % 2;
  }
  // The bullets: the player's shots on the enemies, the rest enemy bullets of every kind
  // spread over the upper screen, clear of the ship.
  int placed = 0;
  if (kind == Kind::kShotsHitting) {
    for (; placed < 300; placed++) {
      const Actor& e = enemies[placed % kEnemyCount];
      SpawnBullet(e.x + 4, e.y + 4, 10, 10, 0, 90, 0, 0, 20);
    }
  }
  for (int n = 0; placed < kBulletCount; n++, placed++) {
    const int bulletKind = 1 + n % 4;
    SpawnBullet(-10 + (n * 41) % 260, 4 + (n * 23) % 220, 5, 5, 0, (n * 17) % 360, bulletKind, n % 2, 1);
  }
  for (Actor& b : Tama) b.timer = (b.timer % 360 + 360) % 360;
  if (kind != Kind::kBomb) {
    StartBombBlast(playerX - scrollX - 120, playerY - 240, 20);
    bombBlast.frame = 4;
  }
  TestReleaseAllKeys();
  TestSetKey(kKeyZ, true);
  if (kind == Kind::kBomb) TestSetKey(kKeyX, true);
}

int CountInUse(const Actor* pool, int count) {
  int n = 0;
  for (int i = 0; i < count; i++) n += pool[i].flag == 1;
  return n;
}

struct Row {
  const char* key;
  const char* name;
  Kind kind;
  const char* aim;
};

void RunRow(const Row& row, int frames) {
  FillPools(row.kind);
  std::printf("%-34s pools: %d bullets (%d shots), %d enemies, %d explosions, %d sparks, %d items, %d missiles, boss %d, blast %d\n",
              row.name, CountInUse(Tama, kBulletCount),
              [] {
                int n = 0;
                for (const Actor& b : Tama) n += b.flag == 1 && b.kind == 0;
                return n;
              }(),
              CountInUse(enemies, kEnemyCount), CountInUse(explosions, kExplosionCount),
              CountInUse(sparks, kSparkCount), CountInUse(items, kItemCount),
              CountInUse(missiles, kMissileCount), bosses[0].flag, bombBlast.flag);
  Save();
  std::vector<double> times, cpuTimes;
  times.reserve(frames);
  cpuTimes.reserve(frames);
  // A few frames first, so the caches are warm and the mixer has its channels.
  for (int i = -20; i < frames; i++) {
    Restore();
    if (row.kind == Kind::kBomb) truncate("data/debug.txt", 0);
    const double cpu0 = ThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    ClearTarget();
    RunPlayFrame();
    const auto t1 = std::chrono::steady_clock::now();
    const double cpu1 = ThreadCpuMs();
    if (i >= 0) {
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      cpuTimes.push_back(cpu1 - cpu0);
    }
  }
  const bench::Figures f = bench::Summarise(times);
  const bench::Figures c = bench::Summarise(cpuTimes);
  std::printf("%-34s %5d frames  median %7.3f ms  p99 %7.3f ms  max %7.3f ms   (aim: %s)\n", row.name, frames,
              f.median, f.p99, f.max, row.aim);
  std::printf("%-34s   CPU time  median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", "", c.median, c.p99, c.max);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  const std::string data = argc > 2 && argv[2][0] ? argv[2] : VORLENIX_BENCH_DATA_DIR;
  const std::string dir = bench::EnterWorkDir(data);
  if (StartGame() != 0) {
    std::fprintf(stderr, "the kit did not start\n");
    return 1;
  }
  SetRenderTarget(kBackScreen);
  // The headless kit records every sound call for the tests; the real kit records none.
  kit::SetCallRecording(false);
  const Row rows[] = {
      {"full", "every pool full", Kind::kFull, "0.5 ms median, p99 under 1 ms"},
      {"shots", "with 300 shots hitting", Kind::kShotsHitting, "0.7 ms median"},
      {"bomb", "the bomb going off, pools full", Kind::kBomb, "8 ms median, p99 under 12 ms"},
  };
  const char* only = argc > 3 ? argv[3] : nullptr;
  for (const Row& row : rows)
    if (!only || std::strcmp(only, row.key) == 0) RunRow(row, frames);
  EndKit();
  bench::LeaveWorkDir(dir);
  return 0;
}
