#pragma once

#include "game/actor.h"

// The boss record of the current stage; nullptr on a stage without one (only 1 and 2 have).
Actor* CurrentBoss();

void UpdateBoss();
void DrawBoss();
void RunBossDeath();
void HitBossWithShots();
void HitBossWithMissiles();
