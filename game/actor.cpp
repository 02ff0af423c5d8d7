// The pools of stage play and the spawners that take their records.
#include "game/actor.h"

#include <cstdlib>

#include "game/play_state.h"

Actor Tama[kBulletCount];
Actor enemies[kEnemyCount];
Actor explosions[kExplosionCount];
Actor sparks[kSparkCount];
Actor items[kItemCount];
Actor missiles[kMissileCount];
Actor bosses[kBossCount];
Actor bombBlast;
int itemBlink[kItemCount];
int missileSmoke[kMissileCount];

// Index of the first free record, or -1 when the pool is full.
static int FindFreeRecord(const Actor* pool, int count) {
  for (int i = 0; i < count; i++) {
    if (pool[i].flag == 0) return i;
  }
  return -1;
}

void SpawnBullet(double x, double y, int w, int h, int speed, double angle, int kind, int turn,
                 int damage) {
  int i = FindFreeRecord(Tama, kBulletCount);
  if (i < 0) return;
  Actor& b = Tama[i];
  b.flag = 1;
  b.x = x;
  b.y = y;
  b.w = w;
  b.h = h;
  b.speed = speed;
  b.angle = angle;
  b.kind = kind;
  b.turn = turn;
  b.damage = damage;
  // A kind-4 orbit always starts from angle 0 at radius 0.
  b.frame = 0;
  b.radius = 0;
}

void SpawnEnemy(double x, double y, int w, int h, int type, int hp, int part) {
  int i = FindFreeRecord(enemies, kEnemyCount);
  if (i < 0) return;
  Actor& e = enemies[i];
  e.flag = 1;
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  e.type = type;
  e.hp = hp;
  e.kind = part;
  e.base = rand() % 240;
}

void SpawnExplosion(double x, double y, int delay, int kind) {
  int i = FindFreeRecord(explosions, kExplosionCount);
  if (i < 0) return;
  Actor& e = explosions[i];
  e.flag = 1;
  e.x = x;
  e.y = y;
  e.timer = 0;
  e.frame = 0;
  e.delay = delay;
  e.kind = kind;
}

void SpawnSpark(double x, double y) {
  int i = FindFreeRecord(sparks, kSparkCount);
  if (i < 0) return;
  Actor& s = sparks[i];
  s.flag = 1;
  s.x = x;
  s.y = y;
  // Three draws in this order; callers' own draws depend on it.
  s.angle = rand() % 360;
  s.speed = rand() % 10 + 1;
  s.timer = rand() % 30;
}

void SpawnItem(double x, double y, int kind) {
  // Every free record takes the item, not just the first.
  for (int i = 0; i < kItemCount; i++) {
    if (items[i].flag != 0) continue;
    items[i].flag = 1;
    items[i].x = x;
    items[i].y = y;
    items[i].kind = kind;
  }
}

void SpawnBoss(double x, double y, int w, int h, int hp) {
  // stage is 1 or 2 during play; anything else has no boss record.
  if (stage < 1 || stage > kBossCount) return;
  Actor& b = bosses[stage - 1];
  if (b.flag != 0) return;
  b.flag = 1;
  b.x = x;
  b.y = y;
  b.w = w;
  b.h = h;
  b.hp = hp;
}

void StartBombBlast(double x, double y, int delay) {
  if (bombBlast.flag != 0) return;
  bombBlast.flag = 1;
  bombBlast.x = x;
  bombBlast.y = y;
  bombBlast.timer = 0;
  bombBlast.frame = 0;
  bombBlast.delay = delay;
}

void SpawnMissile(double x, double y, int speed, int heading) {
  if (weapon == 0) return;
  int i = FindFreeRecord(missiles, kMissileCount);
  if (i < 0) return;
  Actor& m = missiles[i];
  m.flag = 1;
  m.x = x;
  m.y = y;
  m.speed = speed;
  m.heading = heading;
  m.damage = 50;
  m.age = 0;
}
