// Catalogue of the map pieces in mapchip.bmp (16x16 pieces, 26 across, numbered
// row by row). The map builder lays terrain with these constants; the picture
// generator draws each piece to match. Add new sets, never renumber old ones.
//
// Corner sets: 16 pieces per pair of materials (A, B). Each piece is defined by
// which of its four corners are material B:
//   mask = 1*topLeft + 2*topRight + 4*bottomLeft + 8*bottomRight
// so mask 0 is all A and mask 15 is all B. Neighbouring cells agree when they
// share the material of each common corner, which makes per-corner maps tile
// seamlessly: choose a material per map grid corner, then use CornerPiece.
#pragma once

namespace mapchip {

constexpr int kPiecesAcross = 26;
constexpr int kPieceCount = 3250;

constexpr int CornerPiece(int setBase, int mask) { return setBase + (mask & 15); }
constexpr int CornerMask(bool topLeftB, bool topRightB, bool bottomLeftB, bool bottomRightB) {
  return (topLeftB ? 1 : 0) | (topRightB ? 2 : 0) | (bottomLeftB ? 4 : 0) | (bottomRightB ? 8 : 0);
}
// Piece of a multi-piece block: dx across, dy down from its top-left piece.
constexpr int BlockPiece(int blockBase, int dx, int dy) { return blockBase + dx + kPiecesAcross * dy; }

// ---- Stage 1: green land, rivers, forest, a concrete base --------------------
// A = meadow grass, B = river water (sandy bank on the land side, pale ripple line).
constexpr int kGrassWater = 0;     // pieces 0..15
// A = meadow grass, B = dense forest canopy (dark green tree crowns).
constexpr int kGrassForest = 26;   // pieces 26..41
// A = meadow grass, B = concrete pad (grey slabs with a pale kerb at the edge).
// The pad is the ground that turrets stand on, in both stages.
constexpr int kGrassPad = 52;      // pieces 52..67

// ---- Stage 2: sea, coast, islands, a sea fortress ------------------------------
// A = open sea (deep blue with wave glints), B = beach sand (white foam at the edge).
constexpr int kSeaSand = 78;       // pieces 78..93
// A = beach sand, B = island jungle (palm-green canopy).
constexpr int kSandJungle = 104;   // pieces 104..119
// A = open sea, B = concrete pad (a fortress platform: dark sea wall at the edge).
constexpr int kSeaPad = 130;       // pieces 130..145

// ---- The crater left by a destroyed ground turret ------------------------------
// One 32x32 scorched hole on concrete pad: 16 17 over 42 43 (fixed by the game).
constexpr int kCraterTopLeft = 16;
constexpr int kCraterTopRight = 17;
constexpr int kCraterBottomLeft = 42;
constexpr int kCraterBottomRight = 43;

// ---- Plain variants (same material as mask 0 / 15 of the sets, other details) ---
constexpr int kGrassPlain[4] = {18, 19, 20, 21};
constexpr int kWaterPlain[4] = {22, 23, 24, 25};    // river water
constexpr int kForestPlain[4] = {44, 45, 46, 47};
constexpr int kPadPlain = 68;                        // plain concrete: ground for turrets
constexpr int kPadVariants[4] = {68, 69, 70, 71};    // concrete with joints and stains
constexpr int kSeaPlain[4] = {94, 95, 96, 97};
constexpr int kSandPlain[4] = {98, 99, 100, 101};
constexpr int kJunglePlain[4] = {120, 121, 122, 123};

// ---- Roads (asphalt on meadow grass), row of piece 156 -------------------------
constexpr int kRoadVertical = 156;
constexpr int kRoadHorizontal = 157;
constexpr int kRoadCross = 158;
constexpr int kBridgeVertical = 159;     // road on a bridge over river water
constexpr int kBridgeHorizontal = 160;
// Bends, named by the two sides the road leaves through.
constexpr int kRoadBendNorthEast = 161;
constexpr int kRoadBendNorthWest = 162;
constexpr int kRoadBendSouthEast = 163;
constexpr int kRoadBendSouthWest = 164;
// Tees, named by the side the road does NOT leave through.
constexpr int kRoadTeeNoNorth = 165;
constexpr int kRoadTeeNoSouth = 166;
constexpr int kRoadTeeNoEast = 167;
constexpr int kRoadTeeNoWest = 168;

// ---- Markings and fittings on concrete pad ------------------------------------
constexpr int kPadHazardStripe = 169;   // yellow and dark diagonal stripes
constexpr int kPadVent = 170;           // grated vent
constexpr int kPadHatch = 171;          // round hatch
constexpr int kPadPipeHorizontal = 172;
constexpr int kPadPipeVertical = 173;
constexpr int kPadDashVertical = 174;   // runway centre dash (vertical)
constexpr int kPadLight = 175;          // runway edge light

// ---- Small decorations, each on its own ground ----------------------------------
constexpr int kGrassHut = 182;          // on grass: a small roofed hut
constexpr int kGrassTree = 183;         // on grass: one tree
constexpr int kGrassRocks = 184;        // on grass
constexpr int kGrassFlowers = 185;      // on grass
constexpr int kSeaRock = 186;           // on sea: a rock with foam
constexpr int kSeaWave = 187;           // on sea: a white-capped wave
constexpr int kSeaBuoy = 188;           // on sea
constexpr int kSandPalm = 189;          // on sand: one palm tree
constexpr int kSandRocks = 190;         // on sand
constexpr int kJungleHut = 191;         // on jungle: a hut in a clearing

// ---- 2x2 blocks (32x32 pictures); pieces base, base+1, base+26, base+27 ----------
// Use BlockPiece(base, dx, dy) with dx, dy in 0..1.
constexpr int kHangarBlock = 208;       // on pad: curved hangar roof
constexpr int kFuelTanksBlock = 210;    // on pad: two round fuel tanks
constexpr int kBarracksBlock = 212;     // on grass: a long barracks roof
constexpr int kHelipadBlock = 214;      // on pad: a square landing pad with corner marks
constexpr int kRadarBlock = 216;        // on pad: a radar dish
constexpr int kWarehouseBlock = 218;    // on pad: flat ridged roof
constexpr int kWreckBlock = 220;        // on sea: a sunken ship's hull
constexpr int kFactoryBlock = 222;      // on pad: a roof with a chimney

// Every piece not named above is drawn as plain meadow grass.

}  // namespace mapchip
