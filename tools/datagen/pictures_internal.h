// The picture generators, one per group of files, and the designs they share.
#pragma once

#include <cairo.h>

#include <string>

bool GenerateMapChips(const std::string& outDir);        // mapchip.bmp
bool GenerateShipPictures(const std::string& outDir);    // chara_.png, zanki.png
bool GenerateBulletPictures(const std::string& outDir);  // bullet.png
bool GenerateEnemyPictures(const std::string& outDir);   // Enemy.png
bool GenerateBossPictures(const std::string& outDir);    // skyship.png, skyship02.png
bool GenerateEffectPictures(const std::string& outDir);  // bakuhatsu.png, bomb.png, ITEM02.png
bool GenerateScreenPictures(const std::string& outDir);  // title, ship select, sortie, ranking

// The player's ship `ship` (0 or 1) in a 32x32 box at the current origin, pointing up;
// bank -2 (hard left) .. 2 (hard right).
void DrawPlayerShip(cairo_t* cr, int ship, int bank);
// The ship's jet flame in a 16x16 box at the current origin; frame 0..2.
void DrawJetFlame(cairo_t* cr, int frame);
