// The hit-flash look shared by the enemies and the bosses: a bright rim around the sprite's
// outline and a faint warm tint inside, so a hit reads at a glance without the whole
// picture blinking pale.
#pragma once

#include "tools/datagen/draw_helpers.h"

// Turns the sprite drawn in the rectangle (x, y, w, h) of the canvas into its hit flash, in
// place. rimWidth is the width in pixels of the lit band along the outline; tint (0..1) is
// how far every other pixel goes toward the rim's colour.
void MakeHitFlash(Canvas& c, int x, int y, int w, int h, double rimWidth, double tint);
