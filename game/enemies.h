#pragma once

#include "game/actor.h"

void UpdateEnemies();
void DrawEnemyShadows();
void DrawEnemies();
void HitEnemiesWithShots();
// Writes the 2x2 crater pieces under a destroyed type-4 base.
void LayCrater(const Actor& base);
