// The one record of every pool of stage play, the pools, and the spawners that take records.
#pragma once

struct Actor {
  double x;
  double y;
  int w;
  int h;
  int hp;
  int speed;
  double angle;
  int flag;
  int kind;
  int type;     // enemies: enemy type
  int turn;     // Tama: orbit sense of kind 4
  int timer;
  int delay;    // explosions, bombBlast, bosses
  int base;     // enemies
  int frame;    // Tama, explosions, bombBlast, bosses
  int aim;      // enemies
  int radius;
  int sweep;
  int spin;
  int heading;
  int damage;
  int age;
};

constexpr int kBulletCount = 1024;
constexpr int kEnemyCount = 100;
constexpr int kExplosionCount = 50;
constexpr int kSparkCount = 50;
constexpr int kItemCount = 10;
constexpr int kMissileCount = 300;
constexpr int kBossCount = 10;

extern Actor Tama[kBulletCount];
extern Actor enemies[kEnemyCount];
extern Actor explosions[kExplosionCount];
extern Actor sparks[kSparkCount];
extern Actor items[kItemCount];
extern Actor missiles[kMissileCount];
extern Actor bosses[kBossCount];
extern Actor bombBlast;
extern int itemBlink[kItemCount];
extern int missileSmoke[kMissileCount];

void SpawnBullet(double x, double y, int w, int h, int speed, double angle, int kind, int turn,
                 int damage);
void SpawnEnemy(double x, double y, int w, int h, int type, int hp, int part);
void SpawnExplosion(double x, double y, int delay, int kind);
void SpawnSpark(double x, double y);
void SpawnItem(double x, double y, int kind);
void SpawnBoss(double x, double y, int w, int h, int hp);
void StartBombBlast(double x, double y, int delay);
void SpawnMissile(double x, double y, int speed, int heading);
