// TEMPORARY: empty routines so the tree links while they are written. Each is removed from
// here when its real one lands; the file goes when it is empty.
#include "kit/kit.h"
#include "game/actor.h"
#include "game/geometry.h"
#include "game/keys.h"
#include "game/main_loop.h"
#include "game/play_frame.h"
#include "game/stage_loader.h"
#include "game/ship_select.h"
#include "game/sortie.h"
#include "game/game_over.h"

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

void SpawnBullet(double, double, int, int, int, double, int, int, int) {}
void SpawnEnemy(double, double, int, int, int, int, int) {}
void SpawnExplosion(double, double, int, int) {}
void SpawnSpark(double, double) {}
void SpawnItem(double, double, int) {}
void SpawnBoss(double, double, int, int, int) {}
void StartBombBlast(double, double, int) {}
void SpawnMissile(double, double, int, int) {}
double AngleToward(int, int, int, int) { return 0; }
double PointDistance(int, int, int, int) { return 0; }
int RectsOverlap(int, int, int, int, int, int, int, int) { return 0; }
int KeyGroupDown(int, int) { return 0; }
int IsNewPress(int, int) { return 0; }
int StartGame() { return 0; }
int RunLoopPass() { return 0; }
void RunScene() {}
int WinMain() { return 0; }
void RunPlayFrame() {}
void LoadStage(int) {}
void ReadMapFile(const char*, int) {}
void RunShipSelect() {}
void RunSortie() {}
void RunGameOver() {}
