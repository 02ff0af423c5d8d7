/*
 * Draws visible map cells, spawns their contents once, and scrolls the camera.
 */
#pragma once

void DrawMapAndSpawn();
void DrawMapTile(int index, int x, int y);
void UpdateStageScroll();
