#pragma once

// Explosions and smoke, and the sparks.
void DrawExplosions();
void DrawSparks();
void MoveSparks();
