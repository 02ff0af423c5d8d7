#pragma once

void HandlePlayerInput();
void TogglePause();
void HitPlayerWithBullets();
void TickInvulnerability();
void DrawPlayerShadow();
void DrawPlayer();
void RunPlayerDeath();

// Was-down flags of play's new-press keys (P, S, Q pause; X bomb), 0 at program start.
extern int pauseKeyPWasDown;
extern int pauseKeySWasDown;
extern int pauseKeyQWasDown;
extern int bombKeyWasDown;
