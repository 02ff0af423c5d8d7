// The six stage map files: per stage a layer of map pieces, of items and of enemies, each
// 300 lines of 20 "N," values. Line 0 is the far end of the stage (the boss arena), line 299
// the start, which the first frame shows (rows 280 to 299).
//
// Terrain is laid as one material per grid corner (21 x 301 corners) and turned into the
// corner pieces of the map-piece catalogue, so every border between two materials tiles.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"
#include "tools/datagen/mapchip_catalog.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 300;

// Materials. Stage 1 borders grass with each of the others; stage 2 borders sea with sand
// and pad, and sand with jungle.
enum Material { kGrass, kWater, kForest, kPad, kSea, kSand, kJungle };

struct Stage {
  Material corner[kColumns + 1][kRows + 1];
  int piece[kColumns][kRows];
  int item[kColumns][kRows];
  int enemy[kColumns][kRows];
  bool reserved[kColumns][kRows];  // cells with a decoration or a turret, left alone later
};

// A small fixed generator, so the maps are the same on every build and machine.
struct Random {
  unsigned int state;
  unsigned int Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<unsigned int>(n)); }
};

// Smooth value noise on the corner grid, 0..1, for forest and island shapes.
double Noise(int x, int y, int seed) {
  auto hash = [seed](int ix, int iy) {
    unsigned int h = static_cast<unsigned int>(ix) * 374761393u + static_cast<unsigned int>(iy) * 668265263u +
                     static_cast<unsigned int>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
  };
  const double scale = 5.0;
  const double fx = x / scale, fy = y / scale;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = hash(x0, y0) + (hash(x0 + 1, y0) - hash(x0, y0)) * sx;
  const double b = hash(x0, y0 + 1) + (hash(x0 + 1, y0 + 1) - hash(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

void FillCorners(Stage& s, int c0, int r0, int c1, int r1, Material m) {
  for (int c = c0; c <= c1; c++)
    for (int r = r0; r <= r1; r++)
      if (c >= 0 && c <= kColumns && r >= 0 && r <= kRows) s.corner[c][r] = m;
}

// The material pairs the catalogue has pieces for; 0 when a and b may not meet.
int PairSet(Material a, Material b, bool* bIsSecond) {
  struct Pair { Material a, b; int set; };
  static const Pair pairs[] = {
      {kGrass, kWater, mapchip::kGrassWater}, {kGrass, kForest, mapchip::kGrassForest},
      {kGrass, kPad, mapchip::kGrassPad},     {kSea, kSand, mapchip::kSeaSand},
      {kSand, kJungle, mapchip::kSandJungle}, {kSea, kPad, mapchip::kSeaPad},
  };
  for (const Pair& p : pairs) {
    if (p.a == a && p.b == b) { *bIsSecond = true; return p.set; }
    if (p.a == b && p.b == a) { *bIsSecond = false; return p.set; }
  }
  return -1;
}

// Which of two materials gives way: the ground of the stage (grass, sea) lies lowest.
int Rank(Material m, bool seaStage) {
  if (!seaStage) return m == kGrass ? 0 : 1;
  return m == kSea ? 0 : (m == kJungle ? 2 : 1);
}

// Where two materials without border pieces would meet in one cell, the one that must give
// way becomes the material between them, and a material that would touch itself only at a
// corner loses that corner; repeated until every cell is drawable. Every change lowers a
// corner's rank, so it ends.
void RepairBorders(Stage& s, bool seaStage) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int c = 0; c < kColumns; c++) {
      for (int r = 0; r < kRows; r++) {
        Material m[4] = {s.corner[c][r], s.corner[c + 1][r], s.corner[c][r + 1], s.corner[c + 1][r + 1]};
        bool has[7] = {};
        for (Material x : m) has[x] = true;
        int kinds = 0;
        for (bool h : has) kinds += h;
        if (kinds <= 1) continue;
        bool ok = kinds == 2;
        if (ok) {
          Material a = m[0], b = m[0];
          for (Material x : m) if (x != a) b = x;
          bool second;
          ok = PairSet(a, b, &second) >= 0;
        }
        if (ok && m[0] == m[3] && m[1] == m[2]) {
          // A saddle: one material on each diagonal, two patches touching only at a point
          // with a border line through the join. The higher one loses a corner, so the
          // patches part.
          const int cc[2] = {c, c + 1};
          const Material high = Rank(m[0], seaStage) > Rank(m[1], seaStage) ? m[0] : m[1];
          const int k = high == m[0] ? 0 : 1;
          s.corner[cc[k]][r] = high == m[0] ? m[1] : m[0];
          changed = true;
          continue;
        }
        if (ok) continue;
        // Give way: on land forest, then pad, then water turn to grass; at sea jungle turns
        // to sand next to sea or pad, and pad turns to sea next to sand or jungle.
        Material from, to;
        if (!seaStage) {
          from = has[kForest] ? kForest : (has[kPad] ? kPad : kWater);
          to = kGrass;
        } else if (has[kJungle] && (has[kSea] || has[kPad])) {
          from = kJungle;
          to = kSand;
        } else {
          from = kPad;
          to = kSea;
        }
        const int cc[4] = {c, c + 1, c, c + 1}, rr[4] = {r, r, r + 1, r + 1};
        for (int i = 0; i < 4; i++)
          if (s.corner[cc[i]][rr[i]] == from) s.corner[cc[i]][rr[i]] = to;
        changed = true;
      }
    }
  }
}

int PlainPiece(Material m, Random& rnd) {
  const int v = rnd.Below(8);  // mostly the first variant, sometimes another
  const int k = v < 5 ? 0 : v - 4;
  switch (m) {
    case kGrass: return mapchip::kGrassPlain[k];
    case kWater: return mapchip::kWaterPlain[k];
    case kForest: return mapchip::kForestPlain[k];
    case kPad: return v < 6 ? mapchip::kPadPlain : mapchip::kPadVariants[v - 4];
    case kSea: return mapchip::kSeaPlain[k];
    case kSand: return mapchip::kSandPlain[k];
    case kJungle: return mapchip::kJunglePlain[k];
  }
  return mapchip::kGrassPlain[0];
}

void LayPieces(Stage& s, unsigned int seed) {
  Random rnd{seed};
  for (int r = 0; r < kRows; r++) {
    for (int c = 0; c < kColumns; c++) {
      const Material m[4] = {s.corner[c][r], s.corner[c + 1][r], s.corner[c][r + 1], s.corner[c + 1][r + 1]};
      if (m[0] == m[1] && m[0] == m[2] && m[0] == m[3]) {
        s.piece[c][r] = PlainPiece(m[0], rnd);
        continue;
      }
      Material a = m[0], b = m[0];
      for (Material x : m) if (x != a) b = x;
      bool bSecond = true;
      const int set = PairSet(a, b, &bSecond);
      const Material second = bSecond ? b : a;
      const int mask = mapchip::CornerMask(m[0] == second, m[1] == second, m[2] == second, m[3] == second);
      s.piece[c][r] = set >= 0 ? mapchip::CornerPiece(set, mask) : mapchip::kGrassPlain[0];
    }
  }
}

bool CellIs(const Stage& s, int c, int r, Material m) {
  if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return false;
  return s.corner[c][r] == m && s.corner[c + 1][r] == m && s.corner[c][r + 1] == m && s.corner[c + 1][r + 1] == m;
}

bool AreaIs(const Stage& s, int c, int r, int w, int h, Material m) {
  for (int dc = 0; dc < w; dc++)
    for (int dr = 0; dr < h; dr++)
      if (!CellIs(s, c + dc, r + dr, m) || s.reserved[c + dc][r + dr]) return false;
  return true;
}

void Reserve(Stage& s, int c, int r, int w, int h) {
  for (int dc = 0; dc < w; dc++)
    for (int dr = 0; dr < h; dr++)
      if (c + dc < kColumns && r + dr < kRows) s.reserved[c + dc][r + dr] = true;
}

void PutBlock(Stage& s, int c, int r, int block) {
  for (int dx = 0; dx < 2; dx++)
    for (int dy = 0; dy < 2; dy++) s.piece[c + dx][r + dy] = mapchip::BlockPiece(block, dx, dy);
  Reserve(s, c, r, 2, 2);
}

// Scatters decorations and 2x2 buildings over cells of their ground.
void Decorate(Stage& s, unsigned int seed, Material ground, const int* singles, int singleCount,
              int singleChance, const int* blocks, int blockCount, int blockChance) {
  Random rnd{seed};
  for (int r = 0; r < kRows - 1; r++) {
    for (int c = 0; c < kColumns - 1; c++) {
      if (blockCount && AreaIs(s, c, r, 2, 2, ground) && rnd.Below(1000) < blockChance) {
        PutBlock(s, c, r, blocks[rnd.Below(blockCount)]);
      } else if (singleCount && AreaIs(s, c, r, 1, 1, ground) && rnd.Below(1000) < singleChance) {
        s.piece[c][r] = singles[rnd.Below(singleCount)];
        Reserve(s, c, r, 1, 1);
      }
    }
  }
}

// The runway down the middle of a start pad, from firstRow to the stage's first row, with
// edge lights where it has them; it keeps its cells free of other decoration.
void LayRunway(Stage& s, int firstRow, bool edgeLights) {
  for (int r = firstRow; r < kRows; r++) {
    if (CellIs(s, 10, r, kPad)) s.piece[10][r] = (r % 3 == 0) ? mapchip::kPadDashVertical : mapchip::kPadPlain;
    if (edgeLights) {
      if (CellIs(s, 8, r, kPad) && r % 4 == 1) s.piece[8][r] = mapchip::kPadLight;
      if (CellIs(s, 12, r, kPad) && r % 4 == 1) s.piece[12][r] = mapchip::kPadLight;
      Reserve(s, 8, r, 5, 1);
    } else {
      Reserve(s, 9, r, 3, 1);
    }
  }
}

// A ground turret: base and gun spawn at the cell; its picture and its crater take the
// 2 x 4 cells below on pad.
bool PlaceTurret(Stage& s, int c, int r) {
  if (!AreaIs(s, c, r, 2, 4, kPad)) {
    std::fprintf(stderr, "datagen: no pad for a turret at column %d, row %d\n", c, r);
    return false;
  }
  s.enemy[c][r] = 4;
  Reserve(s, c, r, 2, 4);
  return true;
}

// A concrete base: a pad of corners [c0..c1] x [r0..r1] with turrets on it.
// The ring of `around` keeps other terrain from cutting into the pad.
void LayBase(Stage& s, int c0, int r0, int c1, int r1, Material around) {
  FillCorners(s, c0 - 1, r0 - 1, c1 + 1, r1 + 1, around);
  FillCorners(s, c0, r0, c1, r1, kPad);
}

void PlaceEnemy(Stage& s, int c, int r, int type) {
  if (c < 0 || c >= kColumns || r < 0 || r >= kRows || s.enemy[c][r] != 0) return;
  s.enemy[c][r] = type;
}

// A cell of the map, for tables of placements.
struct Cell {
  int column;
  int row;
};

// Waves are given by distance from the start (0 = the stage's first row, 299 = its last).
struct Wave {
  int distance;
  int column;
  int type;
};

// Waves keep out of the first screen (distances 0 to 19) and the boss arena (280 on).
void PlaceWaves(Stage& s, const std::vector<Wave>& waves) {
  for (const Wave& w : waves)
    if (w.distance >= 20 && w.distance < kRows - 20) PlaceEnemy(s, w.column, kRows - 1 - w.distance, w.type);
}

// Common wave patterns: a line of craft across, a column, a V.
void AddLine(std::vector<Wave>& out, int d, int type, std::initializer_list<int> columns) {
  for (int c : columns) out.push_back({d, c, type});
}

void AddColumn(std::vector<Wave>& out, int d, int type, int column, int count, int spacing) {
  for (int i = 0; i < count; i++) out.push_back({d + i * spacing, column, type});
}

void AddVee(std::vector<Wave>& out, int d, int type, int centre) {
  out.push_back({d + 2, centre, type});
  out.push_back({d + 1, centre - 2, type});
  out.push_back({d + 1, centre + 2, type});
  out.push_back({d, centre - 4, type});
  out.push_back({d, centre + 4, type});
}

// A line of `count` craft abreast, two columns apart, centred on `centre`.
void AddAbreast(std::vector<Wave>& out, int d, int type, int centre, int count) {
  for (int i = 0; i < count; i++) out.push_back({d, centre - (count - 1) + 2 * i, type});
}

// How a stage's formations come, in turn: a line of fighters, a file of divers, weavers, a
// V, a pair of gunships, a line of divers.
enum Formation { kFighterLine, kDiverFile, kWeavers, kFighterVee, kGunshipPair, kDiverLine };

// The waves from the first row after the start to the last before the boss arena: one
// formation every few rows, the gap closing from 7 rows (112 frames) to 3 and the formations
// growing from 3 craft to 5 toward the boss. The formations sweep across the stage, so the
// ship has to move to meet them.
std::vector<Wave> ScheduleWaves(const Formation* order, int orderCount, int sweepPhase) {
  std::vector<Wave> w;
  int index = 0;
  for (int d = 21; d <= 271; index++) {
    const double progress = (d - 21) / 256.0;
    const int size = 3 + static_cast<int>(progress * 2.99);
    const int centre = 10 + static_cast<int>(std::lround(5 * std::sin((index + sweepPhase) * 0.9)));
    switch (order[index % orderCount]) {
      case kFighterLine: AddAbreast(w, d, 1, centre, size); break;
      case kDiverFile: AddColumn(w, d, 3, centre < 10 ? centre + 4 : centre - 4, size, 2); break;
      case kWeavers: AddAbreast(w, d, 2, centre, size - 1); break;
      case kFighterVee:
        if (size < 5) {
          AddLine(w, d + 1, 1, {centre});
          AddLine(w, d, 1, {centre - 2, centre + 2});
        } else {
          AddVee(w, d, 1, centre);
        }
        break;
      case kGunshipPair:
        AddLine(w, d, 5, {3});
        if (progress > 0.45) AddLine(w, d + 2, 5, {15});
        break;
      case kDiverLine: AddAbreast(w, d, 3, centre, size); break;
    }
    d += 7 - static_cast<int>(progress * 4.99);
  }
  return w;
}

// ---- Stage 1: meadows, a winding river, forests and a concrete base -------------------

void BuildStage1(Stage& s) {
  FillCorners(s, 0, 0, kColumns, kRows, kGrass);
  // Forest where the noise is high.
  for (int c = 0; c <= kColumns; c++)
    for (int r = 0; r <= kRows; r++)
      if (Noise(c, r, 11) > 0.62) s.corner[c][r] = kForest;
  // The river winds up most of the stage, wider near the end.
  for (int r = 30; r <= 262; r++) {
    const double centre = 10 + 5.5 * std::sin(r / 21.0) + 1.5 * std::sin(r / 7.3);
    const double half = 1.6 + (r < 120 ? 0.8 : 0.0) + 0.5 * std::sin(r / 13.0);
    for (int c = 0; c <= kColumns; c++)
      if (std::fabs(c - centre) <= half) s.corner[c][r] = kWater;
  }
  // A lake near the far end, in front of the boss arena.
  for (int c = 0; c <= kColumns; c++)
    for (int r = 0; r <= 40; r++) {
      const double dx = (c - 10) / 7.0, dy = (r - 30) / 9.0;
      if (dx * dx + dy * dy < 1.0) s.corner[c][r] = kWater;
    }
  // The airfield where the stage starts, and three bases with turrets on the way.
  // (Each lies on the side of the river away from it.)
  LayBase(s, 5, 278, 15, 301, kGrass);
  LayBase(s, 11, 216, 17, 230, kGrass);
  LayBase(s, 2, 160, 8, 176, kGrass);
  LayBase(s, 11, 96, 18, 112, kGrass);
  LayBase(s, 1, 50, 8, 64, kGrass);
  LayBase(s, 2, 19, 18, 29, kGrass);  // the last line of guns, in front of the boss arena
  RepairBorders(s, false);
  LayPieces(s, 101);

  // The airfield: a runway down the middle with lights, hangars beside it.
  LayRunway(s, 279, true);
  PutBlock(s, 5, 281, mapchip::kHangarBlock);
  PutBlock(s, 5, 286, mapchip::kHangarBlock);
  PutBlock(s, 13, 283, mapchip::kFuelTanksBlock);
  PutBlock(s, 13, 290, mapchip::kHelipadBlock);

  // Turrets on the bases, the later ones in greater numbers.
  const Cell turrets[] = {
      {12, 219}, {15, 223}, {3, 163}, {6, 167}, {3, 170}, {12, 99}, {15, 99}, {12, 106}, {2, 53},
      {5, 53}, {2, 58}, {5, 58}, {3, 20}, {8, 21}, {13, 20}, {16, 22}, {5, 24}, {11, 25}, {14, 24}, {7, 25}
  };
  for (const Cell& t : turrets) PlaceTurret(s, t.column, t.row);

  const int padBlocks[] = {mapchip::kHangarBlock, mapchip::kFuelTanksBlock, mapchip::kRadarBlock,
                           mapchip::kWarehouseBlock, mapchip::kHelipadBlock};
  const int padSingles[] = {mapchip::kPadVent, mapchip::kPadHatch, mapchip::kPadHazardStripe,
                            mapchip::kPadPipeHorizontal};
  Decorate(s, 7, kPad, padSingles, 4, 90, padBlocks, 5, 120);
  const int grassSingles[] = {mapchip::kGrassTree, mapchip::kGrassRocks, mapchip::kGrassFlowers,
                              mapchip::kGrassHut};
  const int grassBlocks[] = {mapchip::kBarracksBlock};
  Decorate(s, 8, kGrass, grassSingles, 4, 45, grassBlocks, 1, 6);

  // Enemy waves, growing denser toward the boss.
  const Formation order1[] = {kFighterLine, kDiverFile, kWeavers, kFighterVee, kGunshipPair, kDiverLine};
  const std::vector<Wave> w = ScheduleWaves(order1, 6, 0);
  PlaceWaves(s, w);

  // Weapon items a few times a stage.
  s.item[9][kRows - 1 - 40] = 1;
  s.item[11][kRows - 1 - 115] = 1;
  s.item[8][kRows - 1 - 185] = 1;
  s.item[10][kRows - 1 - 240] = 1;
}

// ---- Stage 2: open sea, islands and sea fortresses --------------------------------

void BuildStage2(Stage& s) {
  FillCorners(s, 0, 0, kColumns, kRows, kSea);
  // Islands where the noise is high, jungle in their middle.
  for (int c = 0; c <= kColumns; c++)
    for (int r = 36; r <= 272; r++) {
      const double n = Noise(c, r, 23);
      if (n > 0.60) s.corner[c][r] = kSand;
      if (n > 0.70) s.corner[c][r] = kJungle;
    }
  // The harbour where the stage starts, and sea fortresses on the way.
  LayBase(s, 4, 280, 16, 301, kSea);
  LayBase(s, 12, 232, 19, 246, kSea);
  LayBase(s, 1, 180, 8, 196, kSea);
  LayBase(s, 11, 126, 18, 142, kSea);
  LayBase(s, 2, 74, 10, 90, kSea);
  LayBase(s, 10, 40, 18, 54, kSea);
  LayBase(s, 2, 19, 18, 29, kSea);  // the last line of guns, in front of the boss arena
  RepairBorders(s, true);
  LayPieces(s, 202);

  LayRunway(s, 281, false);
  PutBlock(s, 5, 283, mapchip::kWarehouseBlock);
  PutBlock(s, 5, 289, mapchip::kFactoryBlock);
  PutBlock(s, 13, 284, mapchip::kFuelTanksBlock);
  PutBlock(s, 13, 291, mapchip::kRadarBlock);

  const Cell turrets[] = {
      {13, 235}, {16, 238}, {2, 183}, {5, 183}, {2, 190}, {12, 129}, {15, 129}, {12, 135},
      {15, 135}, {3, 77}, {6, 77}, {3, 83}, {7, 83}, {11, 43}, {14, 43}, {14, 48},
      {3, 21}, {7, 20}, {12, 22}, {16, 20}, {5, 25}, {10, 24}, {14, 25}, {7, 25}, {16, 25}
  };
  for (const Cell& t : turrets) PlaceTurret(s, t.column, t.row);

  const int padBlocks[] = {mapchip::kFactoryBlock, mapchip::kFuelTanksBlock, mapchip::kRadarBlock,
                           mapchip::kWarehouseBlock, mapchip::kHelipadBlock};
  const int padSingles[] = {mapchip::kPadVent, mapchip::kPadHatch, mapchip::kPadHazardStripe,
                            mapchip::kPadPipeVertical};
  Decorate(s, 17, kPad, padSingles, 4, 90, padBlocks, 5, 120);
  const int seaSingles[] = {mapchip::kSeaWave, mapchip::kSeaWave, mapchip::kSeaRock, mapchip::kSeaBuoy};
  const int seaBlocks[] = {mapchip::kWreckBlock};
  Decorate(s, 18, kSea, seaSingles, 4, 30, seaBlocks, 1, 3);
  const int sandSingles[] = {mapchip::kSandPalm, mapchip::kSandRocks};
  Decorate(s, 19, kSand, sandSingles, 2, 120, nullptr, 0, 0);
  const int jungleSingles[] = {mapchip::kJungleHut};
  Decorate(s, 20, kJungle, jungleSingles, 1, 40, nullptr, 0, 0);

  const Formation order2[] = {kWeavers, kFighterVee, kDiverFile, kGunshipPair, kFighterLine, kDiverLine};
  const std::vector<Wave> w = ScheduleWaves(order2, 6, 3);
  PlaceWaves(s, w);

  s.item[10][kRows - 1 - 36] = 1;
  s.item[8][kRows - 1 - 100] = 1;
  s.item[12][kRows - 1 - 160] = 1;
  s.item[9][kRows - 1 - 215] = 1;
  s.item[11][kRows - 1 - 255] = 1;
}

bool WriteLayer(const std::string& path, const Stage& s, int layer) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  for (int r = 0; r < kRows; r++) {
    for (int c = 0; c < kColumns; c++) {
      const int v = layer == 0 ? s.piece[c][r] : (layer == 1 ? s.item[c][r] : s.enemy[c][r]);
      std::fprintf(f, "%d,", v);
    }
    std::fputc('\n', f);
  }
  return std::fclose(f) == 0;
}

bool WriteStage(const std::string& outDir, const Stage& s, const char* const names[3]) {
  bool ok = true;
  for (int layer = 0; layer < 3; layer++) ok = WriteLayer(outDir + "/" + names[layer], s, layer) && ok;
  return ok;
}

}  // namespace

bool GenerateMaps(const std::string& outDir) {
  static Stage stage1, stage2;  // large: kept off the stack
  stage1 = Stage{};
  stage2 = Stage{};
  BuildStage1(stage1);
  BuildStage2(stage2);
  const char* const names1[3] = {"mapdata01.txt", "mapdata02.txt", "mapdata03.txt"};
  const char* const names2[3] = {"stage2_01.txt", "stage2_02.txt", "stage2_03.txt"};
  const bool ok1 = WriteStage(outDir, stage1, names1);
  const bool ok2 = WriteStage(outDir, stage2, names2);
  return ok1 && ok2;
}
