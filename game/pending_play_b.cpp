// TEMPORARY: empty routines so the tree links while they are written. Each is removed from
// here when its real one lands; the file goes when it is empty.
#include "game/enemies.h"
#include "game/bosses.h"
#include "game/items.h"
#include "game/missiles.h"
#include "game/bomb.h"
#include "game/debug_log.h"

void UpdateEnemies() {}
void DrawEnemyShadows() {}
void DrawEnemies() {}
void HitEnemiesWithShots() {}
void LayCrater(const Actor&) {}
void UpdateBoss() {}
void DrawBoss() {}
void RunBossDeath() {}
void HitBossWithShots() {}
void HitBossWithMissiles() {}
void MoveItems() {}
void DrawItems() {}
void CollectItems() {}
void MoveMissiles() {}
void DrawMissiles() {}
void HitEnemiesWithMissiles() {}
void ApplyBomb() {}
void TriggerBombBlast() {}
void DrawBombBlast() {}
int AppendDebugLog(const char*) { return 0; }
