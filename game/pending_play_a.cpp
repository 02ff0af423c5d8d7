// TEMPORARY: empty routines so the tree links while they are written. Each is removed from
// here when its real one lands; the file goes when it is empty.
#include "game/stage_map.h"
#include "game/player.h"
#include "game/bullets.h"
#include "game/effects.h"
#include "game/counters.h"
#include "game/stage_results.h"

void DrawMapAndSpawn() {}
void DrawMapTile(int, int, int) {}
void UpdateStageScroll() {}
void HandlePlayerInput() {}
void TogglePause() {}
void HitPlayerWithBullets() {}
void TickInvulnerability() {}
void DrawPlayerShadow() {}
void DrawPlayer() {}
void RunPlayerDeath() {}
void MoveBullets() {}
void DrawBulletShadows() {}
void DrawBullets() {}
void DrawExplosions() {}
void DrawSparks() {}
void MoveSparks() {}
void DrawScore() {}
void DrawLives() {}
void DrawBombStock() {}
void RunStageResults() {}
