/*
 * The missiles' steps of a play frame: movement, drawing and enemy hits.
 */
#pragma once

void MoveMissiles();
void DrawMissiles();
void HitEnemiesWithMissiles();
