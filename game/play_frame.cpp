// The play scene: every routine of stage play once per frame, in one fixed order.
#include "game/play_frame.h"

#include "game/bomb.h"
#include "game/bosses.h"
#include "game/bullets.h"
#include "game/counters.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/items.h"
#include "game/missiles.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/stage_map.h"
#include "kit/kit.h"

void RunPlayFrame() {
  // Movement first, so every collision pass below sees this frame's positions.
  HandlePlayerInput();
  MoveBullets();
  UpdateEnemies();
  UpdateBoss();
  MoveSparks();
  MoveItems();
  MoveMissiles();
  HitPlayerWithBullets();
  TickInvulnerability();
  // Drawing, back to front; the map first so it lies under everything.
  DrawMapAndSpawn();
  DrawPlayerShadow();
  DrawEnemyShadows();
  DrawBulletShadows();
  DrawEnemies();
  DrawBoss();
  DrawSparks();
  DrawExplosions();
  DrawItems();
  DrawMissiles();
  DrawPlayer();
  RunPlayerDeath();
  RunBossDeath();
  DrawBullets();
  HitEnemiesWithShots();
  HitBossWithShots();
  ApplyBomb();
  CollectItems();
  HitEnemiesWithMissiles();
  HitBossWithMissiles();
  TriggerBombBlast();
  DrawBombBlast();
  DrawScore();
  DrawLives();
  DrawBombStock();
  UpdateStageScroll();
  if (paused == 1) DrawTextFormat(30, 160, MakeColor(255, 0, 0), "Pause");
}
