#pragma once

void UpdateBoss();
void DrawBoss();
void RunBossDeath();
void HitBossWithShots();
void HitBossWithMissiles();
