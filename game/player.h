#pragma once

void HandlePlayerInput();
void TogglePause();
void HitPlayerWithBullets();
void TickInvulnerability();
void DrawPlayerShadow();
void DrawPlayer();
void RunPlayerDeath();
