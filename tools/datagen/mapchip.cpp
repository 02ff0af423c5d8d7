// mapchip.bmp: the terrain pieces of both stages, laid out as mapchip_catalog.h names them.
// Ground textures are computed per pixel from noise that repeats every 16 pixels, so any
// two pieces of one material join without a seam; the boundary between two materials is
// decided per pixel from the four corner materials, so neighbouring corner pieces agree.
#include <algorithm>
#include <cmath>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/mapchip_catalog.h"
#include "tools/datagen/pictures_internal.h"

using namespace mapchip;

namespace {

// The values are added to the noise seeds in MaterialColor and MakeWaterTexture, so reordering
// them changes how the ground looks.
enum Material { kGrass, kWater, kForest, kPad, kSea, kSand, kJungle };

// 26 pieces across and 125 down at 16 pixels each. FillPiece places pieces by kPiecesAcross, so
// the width has to agree with it.
constexpr int kSheetW = 416, kSheetH = 2000;

// Wrapped distance on the 16-pixel torus.
double WrapDelta(double d) {
  while (d > 8) d -= 16;
  while (d < -8) d += 16;
  // The result lies in -8..8: 13 pixels to the right of a centre comes back as 3 to its left,
  // which lets a crown cut by one edge go on at the opposite one.
  return d;
}

// Tree crowns on a 16-pixel repeating layout: returns shade 0..1 (0 gap, 1 lit top) and
// whether the pixel lies in a crown.
double CrownShade(double x, double y, uint32_t seed, double* inCrown) {
  // Centre x, centre y and radius of each crown, in pixels.
  static const double kCentres[][3] = {{3, 3, 4.2},   {11, 2, 4.0},  {7, 8, 4.4},
                                       {15, 9, 4.1},  {3, 13, 4.3}, {11, 14, 4.2}};
  // Below any real shade, so a crown pixel whose light is clamped to 0 still counts. Callers tell
  // such a pixel from a gap by inCrown, as both return 0.
  double best = -1;
  *inCrown = 0;
  for (const auto& c : kCentres) {
    double jx = (Hash01(seed, uint32_t(c[0]), uint32_t(c[1])) - 0.5) * 0.0;
    double dx = WrapDelta(x + 0.5 - (c[0] + jx)), dy = WrapDelta(y + 0.5 - c[1]);
    // Distance as a fraction of the crown's radius. The centre gets a light of 0.6; half a radius
    // up and half a radius left gives 0.6 + 0.45 - 0.175 = 0.875. Where crowns overlap, the
    // brighter one wins.
    double r = std::sqrt(dx * dx + dy * dy) / c[2];
    if (r < 1) {
      // light from the upper left: brighter toward that side of each crown
      double lit = Clamp01(0.6 - 0.45 * (dx + dy) / c[2] - 0.35 * r * r);
      if (lit > best) best = lit;
      *inCrown = 1;
    }
  }
  return best < 0 ? 0 : best;
}

// Open water lies in long runs of one piece, so a pixel column of its texture that is
// brighter or darker than the rest shows as a line every 16 pixels down the screen. Its
// texture keeps every column at the same mean brightness: the coarse patches are levelled
// column by column, and the sea's glints and the river's ripples are short strokes laid so
// that every column holds as many as any other. The one extra stroke of a plain variant takes
// its light from the pixels below it in its own column, which read as the trough behind it.
struct WaterTexture {
  // Components may leave 0..1 while strokes are added; FillPiece clamps them when it stores the
  // pixel.
  Rgb pixel[16][16];  // [y][x]
};

Rgb Offset(Rgb c, double dr, double dg, double db) { return Rgb{c.r + dr, c.g + dg, c.b + db}; }

// Adds a crest of `amount` toward `glint` at (x, y) and its trough in the five pixels below.
void AddCrest(WaterTexture& t, int x, int y, Rgb glint, double amount) {
  // Copied before the pixel changes, so the three differences all start from the old colour.
  const Rgb c = t.pixel[y][x];
  const double dr = (glint.r - c.r) * amount, dg = (glint.g - c.g) * amount, db = (glint.b - c.b) * amount;
  t.pixel[y][x] = Offset(c, dr, dg, db);
  // Five pixels each give back a fifth of what the crest gained, so the column's mean stays as it
  // was. Rows wrap: a crest at y = 14 takes from rows 15, 0, 1, 2 and 3.
  for (int k = 1; k <= 5; ++k) {
    Rgb& below = t.pixel[(y + k) % 16][x];
    below = Offset(below, -dr / 5, -dg / 5, -db / 5);
  }
}

WaterTexture MakeWaterTexture(int mat) {
  WaterTexture t;
  double level[16][16];
  // Four pixels to a lattice cell and a period of four cells make the noise repeat every 16
  // pixels.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) level[y][x] = TileNoise(x / 4.0, y / 4.0, 4, 11 + mat);
  double all = 0;
  for (auto& row : level)
    for (double v : row) all += v;
  all /= 256;
  for (int x = 0; x < 16; ++x) {
    double column = 0;
    for (int y = 0; y < 16; ++y) column += level[y][x];
    column /= 16;
    // Shifts the whole column to the common mean: if the texture averages 0.5 and this column 0.6,
    // each of its pixels loses 0.1. This must come before the strokes, which rely on level
    // columns.
    for (int y = 0; y < 16; ++y) level[y][x] += all - column;
  }
  const bool sea = mat == kSea;
  const Rgb deep = sea ? Col(22, 60, 128) : Col(44, 104, 168), shallow = sea ? Col(30, 78, 150) : Col(58, 126, 190);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t.pixel[y][x] = Mix(deep, shallow, level[y][x]);
  if (!sea) {
    // ripple strokes four pixels long on every fourth row; each two of those rows cover
    // every column once between them, at an offset of their own
    for (int pair = 0; pair < 2; ++pair) {
      const int offset = int(Hash01(uint32_t(pair), 3, 23) * 8);
      for (int half = 0; half < 2; ++half) {
        // Rows 1 and 5 for the first pair, 9 and 13 for the second.
        const int y = 8 * pair + 4 * half + 1;
        // With offset 0 the first row lights columns 0-3 and 8-11 and the second lights 4-7 and
        // 12-15, so each pair of rows adds one lit pixel to every column.
        for (int x = 0; x < 16; ++x)
          if (((x + 16 - offset) % 8 < 4) == (half == 0)) t.pixel[y][x] = Lighter(t.pixel[y][x], 0.22);
      }
    }
  } else {
    // Each pass handles two neighbouring columns, so eight passes cover all 16.
    for (int pair = 0; pair < 8; ++pair) {
      const int first = int(Hash01(uint32_t(pair), 1, 41) * 16);
      // The second row lies 5 to 10 below the first, wrapped, so the two never coincide and each
      // column gets exactly two glints.
      const int rows[2] = {first, (first + 5 + int(Hash01(uint32_t(pair), 2, 41) * 6)) % 16};
      for (int row : rows)
        for (int x = 2 * pair; x < 2 * pair + 2; ++x) t.pixel[row][x] = Mix(t.pixel[row][x], Col(120, 170, 220), 0.45);
    }
  }
  return t;
}

Rgb OpenWaterColor(int mat, int x, int y) {
  // Built on the first call and kept, since this function runs once for each water pixel and a
  // texture is costly to make.
  static const WaterTexture river = MakeWaterTexture(kWater), sea = MakeWaterTexture(kSea);
  return (mat == kSea ? sea : river).pixel[y & 15][x & 15];
}

Rgb MaterialColor(int mat, int x, int y) {
  double n1 = TileNoise(x / 4.0, y / 4.0, 4, 11 + mat);  // coarse patches
  // This grain does not wrap by itself. It repeats from piece to piece because FillPiece passes
  // coordinates that start at 0 in each one.
  double n2 = Hash01(uint32_t(x), uint32_t(y), 97 + mat);  // grain
  switch (mat) {
    case kGrass: {
      Rgb c = Mix(Col(70, 140, 52), Col(96, 164, 64), n1);
      // About 14% of the pixels become lighter and 10% darker; the two ranges do not overlap, so a
      // pixel gets one change at most.
      if (n2 > 0.86) c = Lighter(c, 0.18);
      if (n2 < 0.10) c = Darker(c, 0.15);
      return c;
    }
    case kWater:
      return OpenWaterColor(kWater, x, y);
    case kForest: {
      double in;
      double s = CrownShade(x, y, 5, &in);
      // A gap between crowns has no shade of its own, so it takes a dark floor colour varied only
      // by the grain.
      if (in == 0) return Mix(Col(16, 52, 24), Col(22, 62, 28), n2);
      Rgb c = Mix(Col(26, 88, 36), Col(78, 150, 60), s);
      if (n2 > 0.9) c = Lighter(c, 0.12);
      return c;
    }
    case kPad: {
      Rgb c = Mix(Col(136, 138, 134), Col(152, 154, 148), n1);
      if (n2 > 0.9) c = Darker(c, 0.08);
      if (n2 < 0.05) c = Lighter(c, 0.1);
      if (x == 0 || y == 0) c = Darker(c, 0.18);  // slab joints every 16 pixels
      if (x == 1 || y == 1) c = Lighter(c, 0.06);
      return c;
    }
    case kSea:
      return OpenWaterColor(kSea, x, y);
    case kSand: {
      Rgb c = Mix(Col(214, 192, 132), Col(232, 212, 152), n1);
      if (n2 > 0.88) c = Darker(c, 0.1);
      if (n2 < 0.06) c = Lighter(c, 0.2);
      return c;
    }
    case kJungle:
    default: {
      double in;
      // Shifting the lookup moves the crowns against those of the forest. It still tiles, because
      // CrownShade wraps its distances.
      double s = CrownShade(x + 4, y + 2, 9, &in);
      if (in == 0) return Mix(Col(22, 70, 26), Col(30, 80, 30), n2);
      Rgb c = Mix(Col(40, 110, 36), Col(110, 176, 60), s);
      if (n2 > 0.9) c = Lighter(c, 0.12);
      return c;
    }
  }
}

// a is the material of the corners whose mask bit is clear, b of those whose bit is set.
struct PairStyle {
  int a, b;
};

// Signed distance in pixels from the A/B boundary, positive on the B side.
double BoundaryDistance(int mask, int x, int y) {
  // Sampled at the pixel's centre, as a fraction of the piece.
  double u = (x + 0.5) / 16.0, v = (y + 0.5) / 16.0;
  // Bit values 1, 2, 4 and 8 stand for the top left, top right, bottom left and bottom right
  // corners.
  double tl = mask & 1, tr = (mask >> 1) & 1, bl = (mask >> 2) & 1, br = (mask >> 3) & 1;
  // Blends the corners into a value from 0 (all A) to 1 (all B); the boundary runs where it is
  // 0.5. Along a shared edge only the two corners there count, so both pieces place the boundary
  // alike.
  double f = tl * (1 - u) * (1 - v) + tr * u * (1 - v) + bl * (1 - u) * v + br * u * v;
  // The slope of f per pixel across and down, which turns a difference in f into a distance. With
  // mask 10, both right corners B, f equals u and the slope is 1/16, so x = 12 lies (0.78125 -
  // 0.5) * 16 = 4.5 pixels inside B before the wobble.
  double fu = (-tl * (1 - v) + tr * (1 - v) - bl * v + br * v) / 16.0;
  double fv = (-tl * (1 - u) - tr * u + bl * (1 - u) + br * u) / 16.0;
  double g = std::sqrt(fu * fu + fv * fv);
  // The slope vanishes at the centre when only two opposite corners are B. The floor avoids a
  // division by zero and holds the distance to 25 pixels before the wobble.
  if (g < 0.02) g = 0.02;
  // a wavy edge; the noise repeats every 16 pixels so neighbours agree
  double wobble = (TileNoise(x / 4.0, y / 4.0, 4, 777) - 0.5) * 2.4;
  return (f - 0.5) / g + wobble;
}

Rgb PairColor(const PairStyle& p, int mask, int x, int y) {
  // Equal corners have no boundary, so the piece is the plain texture.
  if (mask == 0) return MaterialColor(p.a, x, y);
  if (mask == 15) return MaterialColor(p.b, x, y);
  // The tests below run from the A side to the B side and the first that fits wins, so the limits
  // must stay in rising order. For grass and water, -1 is bank, 0 the dark edge and 1 the
  // shallows.
  double d = BoundaryDistance(mask, x, y);
  Rgb ca = MaterialColor(p.a, x, y), cb = MaterialColor(p.b, x, y);
  if (p.a == kGrass && p.b == kWater) {
    if (d < -2.0) return ca;
    if (d < -0.5) return Mix(Col(176, 156, 100), Col(196, 178, 118), Hash01(x, y, 3));  // bank
    if (d < 0.5) return Col(120, 104, 66);
    if (d < 2.0) return Mix(cb, Col(150, 200, 230), 0.45);  // shallows
    return cb;
  }
  if (p.a == kGrass && p.b == kForest) {
    if (d < -2.0) return ca;
    // Darkens from 25% at -2 to 45% at the boundary.
    if (d < 0) return Darker(ca, 0.25 + 0.1 * (d + 2.0));  // shade at the wood's edge
    if (d < 1.0) return Mix(cb, Col(20, 60, 26), 0.5);
    return cb;
  }
  if (p.a == kGrass && p.b == kPad) {
    if (d < -1.0) return ca;
    if (d < 0) return Col(58, 96, 44);
    if (d < 1.5) return Col(196, 196, 186);  // kerb
    return cb;
  }
  if (p.a == kSea && p.b == kSand) {
    if (d < -4.0) return ca;
    // The tint grows from nothing at -4 to 0.8 at -1.5, so it leaves no visible step against the
    // open sea.
    if (d < -1.5) return Mix(ca, Col(60, 160, 180), Clamp01((d + 4.0) / 2.5) * 0.8);  // shallow water
    if (d < 0) return Mix(Col(220, 236, 244), Col(250, 252, 255), Hash01(x, y, 5));  // surf
    if (d < 2.0) return Darker(cb, 0.18);  // wet sand
    return cb;
  }
  if (p.a == kSand && p.b == kJungle) {
    if (d < -1.5) return ca;
    if (d < 0) return Darker(ca, 0.22);
    if (d < 1.0) return Mix(cb, Col(24, 70, 26), 0.4);
    return cb;
  }
  // sea against a fortress platform: foam, dark wall, light coping
  if (d < -2.0) return ca;
  // Pairs without a branch of their own end up here, so a new pair in the sheet needs one above.
  if (d < -0.8) return Mix(Col(200, 220, 236), ca, 0.3);
  if (d < 1.0) return Col(70, 72, 76);
  if (d < 2.2) return Col(186, 188, 182);
  return cb;
}

void FillPiece(Canvas& cv, int piece, const std::function<Rgb(int, int)>& colour) {
  int px = 16 * (piece % kPiecesAcross), py = 16 * (piece / kPiecesAcross);
  // Pending cairo drawing has to land before the pixels are written directly; the call after the
  // loop tells cairo that they changed.
  cv.Flush();
  for (int y = 0; y < 16; ++y) {
    uint32_t* row = cv.Row(py + y);
    for (int x = 0; x < 16; ++x) {
      Rgb c = colour(x, y);
      // Clamping first keeps an overshooting channel from spilling into its neighbour's bits. 0.5
      // becomes 127.5 and rounds to 128.
      auto q = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
      // With full alpha the premultiplied value equals the plain colour, so no scaling is needed.
      row[px + x] = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  }
  cairo_surface_mark_dirty_rectangle(cv.surface, px, py, 16, 16);
}

void FillPlain(Canvas& cv, int piece, int mat) {
  FillPiece(cv, piece, [&](int x, int y) { return MaterialColor(mat, x, y); });
}

// An open-water variant: the plain texture with one more crest stroke `length` pixels long.
void FillWaterWithStroke(Canvas& cv, int piece, int mat, int x0, int y0, int length, Rgb crest) {
  WaterTexture t;
  // Works on a copy, because the open-water textures are shared by the other pieces.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t.pixel[y][x] = OpenWaterColor(mat, x, y);
  // Columns wrap at 16, so a stroke running off the right edge goes on at the left. Lengths below
  // 16 touch each column once.
  for (int x = x0; x < x0 + length; ++x) AddCrest(t, x & 15, y0 & 15, crest, 0.6);
  FillPiece(cv, piece, [&](int x, int y) { return t.pixel[y][x]; });
}

// Cairo drawing clipped to a piece (or block), origin at its top-left.
template <typename F>
void DrawOn(Canvas& cv, int piece, int w, int h, F f) {
  cairo_t* cr = cv.cr;
  // The matching restore drops the clip, the shift and any dash or line width that f sets, so one
  // piece's drawing does not affect the next.
  cairo_save(cr);
  // A block larger than 16 pixels covers the pieces to the right of and below this one in the
  // sheet, so those have to belong to it.
  double ox = 16 * (piece % kPiecesAcross), oy = 16 * (piece / kPiecesAcross);
  cairo_rectangle(cr, ox, oy, w, h);
  cairo_clip(cr);
  cairo_translate(cr, ox, oy);
  f(cr);
  cairo_restore(cr);
}

const Rgb kAsphalt = Col(78, 78, 84), kKerb = Col(170, 168, 150), kLine = Col(236, 230, 200);

// A road piece from the sides it leaves through (north, east, south, west).
void DrawRoad(Canvas& cv, int piece, bool n, bool e, bool s, bool w, bool bridge) {
  DrawOn(cv, piece, 16, 16, [&](cairo_t* cr) {
    auto arm = [&](double x, double y, double aw, double ah) {
      FillRect(cr, x, y, aw, ah, kAsphalt);
    };
    // Each bool counts as 0 or 1. Two arms are either a straight road or a bend, more are a
    // junction.
    int arms = n + e + s + w;
    bool straight = arms == 2 && ((n && s) || (e && w));
    if (arms == 2 && !straight) {
      // a bend: a quarter ring about the corner between its two sides
      double cx = e ? 16 : 0, cy = s ? 16 : 0;
      cairo_new_path(cr);
      // Radii 3 to 13 for the kerb and 4 to 12 for the asphalt meet the piece's edges exactly
      // where the straight roads have theirs.
      cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
      // Running the inner circle the other way leaves it unfilled, which makes a ring instead of a
      // disc.
      cairo_arc_negative(cr, cx, cy, 3, 2 * M_PI, 0);
      SetColor(cr, kKerb);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, 12, 0, 2 * M_PI);
      cairo_arc_negative(cr, cx, cy, 4, 2 * M_PI, 0);
      SetColor(cr, kAsphalt);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
      SetColor(cr, kLine);
      cairo_set_line_width(cr, 1);
      double dash[] = {2, 2};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_stroke(cr);
      return;
    }
    if (bridge) {
      // deck shadow on the water, then the deck with railings
      if (n || s) FillRect(cr, 3, 0, 12, 16, Col(26, 60, 100), 0.6);
      if (e || w) FillRect(cr, 0, 3, 16, 12, Col(26, 60, 100), 0.6);
    }
    Rgb edge = bridge ? Col(200, 196, 180) : kKerb;
    // Edges for all arms come before any asphalt, so one arm's kerb never lies across another's
    // lane.
    if (n) FillRect(cr, 3, 0, 10, 8, edge);
    if (s) FillRect(cr, 3, 8, 10, 8, edge);
    if (w) FillRect(cr, 0, 3, 8, 10, edge);
    if (e) FillRect(cr, 8, 3, 8, 10, edge);
    // Leaves a 1-pixel kerb along the closed side of a T junction, where no arm covers it.
    if (arms > 2) FillRect(cr, 3, 3, 10, 10, edge);
    if (n) arm(4, 0, 8, 8);
    if (s) arm(4, 8, 8, 8);
    if (w) arm(0, 4, 8, 8);
    if (e) arm(8, 4, 8, 8);
    FillRect(cr, 4, 4, 8, 8, kAsphalt);
    if (straight) {
      if (n) {
        // Two 5-pixel dashes start 8 pixels apart, at 1 and 9, so stacked pieces carry on the same
        // rhythm.
        FillRect(cr, 7.5, 1, 1, 5, kLine);
        FillRect(cr, 7.5, 9, 1, 5, kLine);
      } else {
        FillRect(cr, 1, 7.5, 5, 1, kLine);
        FillRect(cr, 9, 7.5, 5, 1, kLine);
      }
    } else if (arms > 2) {
      // a pale crossing box at the junction
      FillRect(cr, 5, 5, 6, 6, Col(96, 96, 100));
    }
    if (bridge) {
      // Drawn last, over the outermost pixels of the deck, which spans 3 to 13.
      Rgb rail = Col(120, 60, 40);
      if (n) {
        FillRect(cr, 3, 0, 1, 16, rail);
        FillRect(cr, 12, 0, 1, 16, rail);
      } else {
        FillRect(cr, 0, 3, 16, 1, rail);
        FillRect(cr, 0, 12, 16, 1, rail);
      }
    }
  });
}

void DrawCrater(Canvas& cv) {
  // The ground goes first, as the crater leaves parts of all four pieces open. The drawing below
  // is a single 32-pixel block, so the four must lie two by two in the sheet.
  for (int p : {kCraterTopLeft, kCraterTopRight, kCraterBottomLeft, kCraterBottomRight}) FillPlain(cv, p, kPad);
  DrawOn(cv, kCraterTopLeft, 32, 32, [](cairo_t* cr) {
    // scorch marks spraying out over the slabs
    for (int i = 0; i < 14; ++i) {
      double a = i * 2 * M_PI / 14 + Hash01(i, 1) * 0.4;
      // 11 up to 16 pixels from the centre at 16, so a mark reaches the block's edge at most and
      // is not cut off.
      double len = 11 + Hash01(i, 2) * 5;
      cairo_new_path(cr);
      cairo_move_to(cr, 16, 16);
      cairo_line_to(cr, 16 + std::cos(a - 0.2) * len, 16 + std::sin(a - 0.2) * len);
      cairo_line_to(cr, 16 + std::cos(a + 0.2) * len, 16 + std::sin(a + 0.2) * len);
      cairo_close_path(cr);
      SetColor(cr, Col(52, 46, 40), 0.55);
      cairo_fill(cr);
    }
    FillRadial(cr, 16, 16, 13, Col(40, 34, 30), 0.9, Col(60, 54, 48), 0.0);
    // the raised, broken rim
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
      double a = i * 2 * M_PI / 24;
      // The radius varies between 8.5 and 10.5. Taking i modulo 24 gives the last point the same
      // radius as the first, so the rim closes without a notch.
      double r = 9.5 + (Hash01(i % 24, 7) - 0.5) * 2.0;
      if (i == 0)
        cairo_move_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r);
      else
        cairo_line_to(cr, 16 + std::cos(a) * r, 16 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    SetColor(cr, Col(120, 108, 92));
    cairo_set_line_width(cr, 2.2);
    // Keeps the path for the pit, whose fill covers the inner half of this stroke and leaves about
    // 1.1 pixels of rim.
    cairo_stroke_preserve(cr);
    // the pit, dark at the lower right (lit from the upper left)
    cairo_pattern_t* pit = cairo_pattern_create_linear(9, 9, 23, 23);
    cairo_pattern_add_color_stop_rgb(pit, 0, 0.10, 0.08, 0.07);
    cairo_pattern_add_color_stop_rgb(pit, 1, 0.30, 0.25, 0.20);
    cairo_set_source(cr, pit);
    cairo_fill(cr);
    cairo_pattern_destroy(pit);
    FillCircle(cr, 15, 15, 3.5, Col(14, 12, 10));
    // embers and rubble
    for (int i = 0; i < 10; ++i) {
      // 12 to 15 pixels out, beyond the rim. Rounding down to whole pixels keeps each stone a
      // crisp single pixel.
      double a = Hash01(i, 3) * 2 * M_PI, r = 12 + Hash01(i, 4) * 3;
      FillRect(cr, std::floor(16 + std::cos(a) * r), std::floor(16 + std::sin(a) * r), 1, 1, Col(90, 84, 76));
    }
    FillRect(cr, 13, 18, 1, 1, Col(230, 120, 40));
    FillRect(cr, 19, 14, 1, 1, Col(240, 160, 60));
  });
}

// Falls 2 pixels right and down, as light from the upper left would cast it. Call it before
// drawing the body that covers it.
void Shadow(cairo_t* cr, double x, double y, double w, double h) { FillRect(cr, x + 2, y + 2, w, h, Col(30, 30, 30), 0.45); }

void DrawBlocks(Canvas& cv) {
  // Lays the ground under all four pieces of a block; without it the meadow grass of unnamed
  // pieces would show around the building.
  auto ground = [&](int base, int mat) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) FillPlain(cv, BlockPiece(base, dx, dy), mat);
  };
  ground(kHangarBlock, kPad);
  DrawOn(cv, kHangarBlock, 32, 32, [](cairo_t* cr) {
    Shadow(cr, 3, 4, 26, 24);
    cairo_pattern_t* g = cairo_pattern_create_linear(3, 0, 29, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.50, 0.42);
    // The brightest stop sits a third of the way across, which makes the flat roof look arched.
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.72, 0.76, 0.66);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.34, 0.28);
    cairo_new_path(cr);
    cairo_rectangle(cr, 3, 4, 26, 24);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 6; ++i) FillRect(cr, 3, 6 + i * 4, 26, 1, Col(60, 66, 56), 0.6);
    FillRect(cr, 10, 27, 12, 2, Col(50, 50, 46));  // doors
  });
  ground(kFuelTanksBlock, kPad);
  DrawOn(cv, kFuelTanksBlock, 32, 32, [](cairo_t* cr) {
    // Both tanks share one drawing, given by their centres.
    for (auto c : {std::pair<double, double>{10, 10}, {22, 21}}) {
      FillCircle(cr, c.first + 2, c.second + 2, 8, Col(30, 30, 30), 0.45);
      FillCircle(cr, c.first, c.second, 8, Col(90, 92, 86));
      FillRadial(cr, c.first - 2, c.second - 2, 8, Col(236, 236, 226), 1, Col(170, 172, 160), 1);
      StrokeCircle(cr, c.first, c.second, 4, Col(140, 140, 130), 1);
    }
    FillRect(cr, 15, 14, 2, 6, Col(110, 100, 60));
  });
  ground(kBarracksBlock, kGrass);
  DrawOn(cv, kBarracksBlock, 32, 32, [](cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
      // The two huts start at y = 4 and y = 18. Each roof has a lighter upper half, a darker lower
      // half and a ridge line over the join.
      double y = 4 + i * 14;
      Shadow(cr, 3, y, 26, 10);
      FillRect(cr, 3, y, 26, 5, Col(150, 96, 70));
      FillRect(cr, 3, y + 5, 26, 5, Col(110, 66, 48));
      FillRect(cr, 3, y + 4.5, 26, 1, Col(190, 130, 96));
    }
  });
  ground(kHelipadBlock, kPad);
  // A square landing pad with painted edges and corner marks: nothing round and no letter,
  // so it cannot be taken for a weapon item's lettered capsule.
  DrawOn(cv, kHelipadBlock, 32, 32, [](cairo_t* cr) {
    FillRect(cr, 3, 3, 26, 26, Col(92, 94, 96));
    const Rgb paint = Col(236, 236, 228), mark = Col(226, 178, 48);
    FillRect(cr, 5, 5, 22, 1, paint);
    FillRect(cr, 5, 26, 22, 1, paint);
    FillRect(cr, 5, 5, 1, 22, paint);
    FillRect(cr, 26, 5, 1, 22, paint);
    for (int corner = 0; corner < 4; ++corner) {
      // The low bit of corner selects the right side and the high bit the bottom.
      const double x = corner % 2 ? 21 : 8, y = corner / 2 ? 21 : 8;
      FillRect(cr, x, y, 3, 1, mark);
      // The upright stroke moves to the outer end, so each L points at its own corner: at the
      // bottom right the bar covers x 21 to 24 and the upright stands at x = 23.
      FillRect(cr, corner % 2 ? x + 2 : x, corner / 2 ? y - 2 : y, 1, 3, mark);
    }
    FillRect(cr, 13, 15, 6, 2, mark);
  });
  ground(kRadarBlock, kPad);
  DrawOn(cv, kRadarBlock, 32, 32, [](cairo_t* cr) {
    FillRect(cr, 8, 8, 16, 16, Col(100, 102, 98));
    Shadow(cr, 8, 8, 16, 16);
    FillRect(cr, 8, 8, 16, 16, Col(118, 120, 114));
    cairo_save(cr);
    cairo_translate(cr, 16, 15);
    cairo_scale(cr, 1.0, 0.7);
    FillRadial(cr, -2, -3, 11, Col(250, 250, 246), 1, Col(150, 156, 160), 1);
    // The squash ends here, so the feed arm and its tip keep their true proportions.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 15);
    cairo_line_to(cr, 23, 8);
    SetColor(cr, Col(60, 60, 64));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    FillCircle(cr, 23, 8, 1.5, Col(220, 60, 50));
  });
  ground(kWarehouseBlock, kPad);
  DrawOn(cv, kWarehouseBlock, 32, 32, [](cairo_t* cr) {
    Shadow(cr, 2, 3, 28, 26);
    FillRect(cr, 2, 3, 28, 26, Col(120, 110, 150));
    for (int i = 0; i < 7; ++i) FillRect(cr, 3 + i * 4, 3, 2, 26, Col(150, 140, 180));
    FillRect(cr, 2, 15, 28, 2, Col(84, 76, 110));
  });
  ground(kWreckBlock, kSea);
  DrawOn(cv, kWreckBlock, 32, 32, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, 0.6);
    // Scaled after the turn, so the hull is flattened across its own length and not along the
    // screen.
    cairo_scale(cr, 1.0, 0.35);
    FillRadial(cr, 0, 0, 15, Col(80, 70, 56), 1, Col(40, 60, 80), 0.6);
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i)
      FillRect(cr, 6 + Hash01(i, 8) * 20, 6 + Hash01(i, 9) * 20, 2, 1, Col(210, 230, 240), 0.8);
  });
  ground(kFactoryBlock, kPad);
  DrawOn(cv, kFactoryBlock, 32, 32, [](cairo_t* cr) {
    Shadow(cr, 2, 6, 22, 22);
    FillRect(cr, 2, 6, 22, 22, Col(150, 120, 90));
    // Wedges start at y = 8, 13, 18 and 23 and are 3 pixels high, so the last ends at 26, inside
    // the roof.
    for (int i = 0; i < 4; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 2, 8 + i * 5);
      cairo_line_to(cr, 24, 8 + i * 5);
      cairo_line_to(cr, 24, 11 + i * 5);
      cairo_close_path(cr);
      SetColor(cr, Col(110, 86, 64));
      cairo_fill(cr);
    }
    // The chimney stands beside the roof, which ends at x = 24. Its shadow reaches x = 32, just
    // inside the block.
    FillCircle(cr, 26 + 2, 8 + 2, 4, Col(30, 30, 30), 0.45);
    FillCircle(cr, 26, 8, 4, Col(170, 70, 50));
    FillCircle(cr, 26, 8, 2.2, Col(40, 34, 32));
  });
}

void DrawSmallDecorations(Canvas& cv) {
  // As with the other decorations, the plain ground is laid first so that the piece blends with
  // its neighbours.
  FillPlain(cv, kGrassHut, kGrass);
  DrawOn(cv, kGrassHut, 16, 16, [](cairo_t* cr) {
    Shadow(cr, 3, 4, 10, 8);
    FillRect(cr, 3, 4, 10, 4, Col(196, 120, 70));
    FillRect(cr, 3, 8, 10, 4, Col(150, 86, 52));
  });
  FillPlain(cv, kGrassTree, kGrass);
  DrawOn(cv, kGrassTree, 16, 16, [](cairo_t* cr) {
    FillCircle(cr, 9.5, 9.5, 5.5, Col(20, 40, 20), 0.5);
    FillRadial(cr, 6.5, 6.5, 6, Col(110, 180, 70), 1, Col(30, 90, 36), 1);
  });
  FillPlain(cv, kGrassRocks, kGrass);
  DrawOn(cv, kGrassRocks, 16, 16, [](cairo_t* cr) {
    FillRadial(cr, 6, 7, 3.5, Col(200, 196, 186), 1, Col(110, 106, 100), 1);
    FillRadial(cr, 11, 11, 2.5, Col(190, 186, 176), 1, Col(100, 96, 90), 1);
  });
  FillPlain(cv, kGrassFlowers, kGrass);
  DrawOn(cv, kGrassFlowers, 16, 16, [](cairo_t* cr) {
    for (int i = 0; i < 9; ++i) {
      Rgb c = (i % 3 == 0) ? Col(250, 240, 120) : (i % 3 == 1 ? Col(250, 250, 250) : Col(240, 130, 160));
      // Whole-pixel positions from 2 to 13, so the flowers keep 2 pixels away from the edges.
      FillRect(cr, 2 + std::floor(Hash01(i, 21) * 12), 2 + std::floor(Hash01(i, 22) * 12), 1, 1, c);
    }
  });
  FillPlain(cv, kSeaRock, kSea);
  DrawOn(cv, kSeaRock, 16, 16, [](cairo_t* cr) {
    FillCircle(cr, 8, 8, 6, Col(200, 224, 240), 0.7);
    FillRadial(cr, 7, 7, 4.5, Col(150, 140, 124), 1, Col(70, 64, 58), 1);
  });
  FillPlain(cv, kSeaWave, kSea);
  DrawOn(cv, kSeaWave, 16, 16, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 10);
    cairo_curve_to(cr, 5, 6, 9, 6, 14, 9);
    SetColor(cr, Col(236, 246, 252));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
  FillPlain(cv, kSeaBuoy, kSea);
  // A boxy marker float in muted green: a round hot dot here would read as an enemy bullet.
  DrawOn(cv, kSeaBuoy, 16, 16, [](cairo_t* cr) {
    cairo_new_path(cr);
    Ellipse(cr, 8, 9.5, 5.5, 3);
    SetColor(cr, Col(200, 224, 240), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    FillRect(cr, 5, 5, 6, 7, Col(34, 44, 40));
    FillRect(cr, 6, 6, 4, 5, Col(72, 128, 92));
    FillRect(cr, 6, 6, 4, 1, Col(130, 176, 140));
    FillRect(cr, 7.5, 3, 1, 3, Col(60, 66, 64));
  });
  FillPlain(cv, kSandPalm, kSand);
  DrawOn(cv, kSandPalm, 16, 16, [](cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
      // Six fronds 60 degrees apart, turned by 0.3 radians so that none runs straight along a
      // pixel row or column.
      double a = i * M_PI / 3 + 0.3;
      cairo_new_path(cr);
      cairo_move_to(cr, 8, 8);
      cairo_line_to(cr, 8 + std::cos(a) * 7, 8 + std::sin(a) * 7);
      SetColor(cr, i % 2 ? Col(40, 120, 40) : Col(70, 150, 50));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    FillCircle(cr, 8, 8, 1.5, Col(120, 80, 40));
  });
  FillPlain(cv, kSandRocks, kSand);
  DrawOn(cv, kSandRocks, 16, 16, [](cairo_t* cr) {
    FillRadial(cr, 7, 8, 3.5, Col(180, 170, 150), 1, Col(110, 100, 86), 1);
    FillRadial(cr, 11, 5, 2, Col(180, 170, 150), 1, Col(110, 100, 86), 1);
  });
  FillPlain(cv, kJungleHut, kJungle);
  DrawOn(cv, kJungleHut, 16, 16, [](cairo_t* cr) {
    FillCircle(cr, 8, 8, 6, Col(120, 100, 60));
    Shadow(cr, 5, 5, 6, 6);
    FillRect(cr, 5, 5, 6, 6, Col(200, 170, 100));
    FillRect(cr, 5, 8, 6, 1, Col(150, 120, 70));
  });
}

void DrawPadFittings(Canvas& cv) {
  // Covers every index from the first fitting to the last, so it must run before any of them is
  // drawn.
  for (int p = kPadHazardStripe; p <= kPadLight; ++p) FillPlain(cv, p, kPad);
  DrawOn(cv, kPadHazardStripe, 16, 16, [](cairo_t* cr) {
    FillRect(cr, 0, 0, 16, 16, Col(230, 190, 40));
    // Bands 3 pixels wide repeat every 6 and climb at 45 degrees. The first ones start left of the
    // piece and reach into it further up.
    for (int i = -2; i < 5; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, i * 6, 16);
      cairo_line_to(cr, i * 6 + 3, 16);
      cairo_line_to(cr, i * 6 + 19, 0);
      cairo_line_to(cr, i * 6 + 16, 0);
      cairo_close_path(cr);
      SetColor(cr, Col(40, 36, 30));
      cairo_fill(cr);
    }
  });
  DrawOn(cv, kPadVent, 16, 16, [](cairo_t* cr) {
    FillRect(cr, 3, 3, 10, 10, Col(60, 62, 64));
    for (int i = 0; i < 4; ++i) FillRect(cr, 4, 4 + i * 2.5, 8, 1, Col(120, 122, 124));
  });
  DrawOn(cv, kPadHatch, 16, 16, [](cairo_t* cr) {
    FillCircle(cr, 8, 8, 5.5, Col(80, 82, 80));
    FillRadial(cr, 7, 7, 4.5, Col(170, 172, 166), 1, Col(110, 112, 108), 1);
    FillRect(cr, 5, 7.5, 6, 1, Col(80, 82, 80));
  });
  DrawOn(cv, kPadPipeHorizontal, 16, 16, [](cairo_t* cr) {
    FillRect(cr, 0, 8, 16, 3, Col(40, 40, 40), 0.4);
    // Runs from edge to edge, so pipe pieces laid in a row join up; the shadow is already below
    // it.
    FillRect(cr, 0, 5, 16, 4, Col(170, 120, 60));
    FillRect(cr, 0, 5.5, 16, 1, Col(230, 180, 110));
  });
  DrawOn(cv, kPadPipeVertical, 16, 16, [](cairo_t* cr) {
    FillRect(cr, 8, 0, 3, 16, Col(40, 40, 40), 0.4);
    FillRect(cr, 5, 0, 4, 16, Col(170, 120, 60));
    FillRect(cr, 5.5, 0, 1, 16, Col(230, 180, 110));
  });
  DrawOn(cv, kPadDashVertical, 16, 16, [](cairo_t* cr) { FillRect(cr, 7, 2, 2, 10, Col(240, 240, 236)); });
  DrawOn(cv, kPadLight, 16, 16, [](cairo_t* cr) {
    FillCircle(cr, 8, 8, 2, Col(60, 60, 60));
    FillCircle(cr, 8, 8, 1.2, Col(255, 220, 120));
  });
}

}  // namespace

bool GenerateMapChips(const std::string& outDir) {
  // The sheet is built in layers on this one canvas: later drawing replaces or adds to earlier, so
  // the order of the steps below matters.
  Canvas cv(kSheetW, kSheetH);
  // Unnamed pieces: plain meadow grass, so a stray index still reads as terrain.
  for (int p = 0; p < kPieceCount; ++p) FillPlain(cv, p, kGrass);

  const struct {
    int base;
    PairStyle pair;
  } sets[] = {{kGrassWater, {kGrass, kWater}}, {kGrassForest, {kGrass, kForest}},
              {kGrassPad, {kGrass, kPad}},     {kSeaSand, {kSea, kSand}},
              {kSandJungle, {kSand, kJungle}}, {kSeaPad, {kSea, kPad}}};
  // Six sets of 16 corner masks make 96 pieces, with m read as BoundaryDistance reads it.
  for (const auto& s : sets)
    for (int m = 0; m < 16; ++m)
      FillPiece(cv, CornerPiece(s.base, m), [&](int x, int y) { return PairColor(s.pair, m, x, y); });

  const struct {
    const int* pieces;
    int mat;
  } plains[] = {{kGrassPlain, kGrass}, {kWaterPlain, kWater}, {kForestPlain, kForest}, {kPadVariants, kPad},
                {kSeaPlain, kSea},     {kSandPlain, kSand},   {kJunglePlain, kJungle}};
  // These fills overwrite whole pieces, so they have to come before the details added to the same
  // pieces below.
  for (const auto& pl : plains)
    for (int i = 0; i < 4; ++i) FillPlain(cv, pl.pieces[i], pl.mat);

  // Variety on the plain variants: the first of each set stays bare.
  for (int i = 1; i < 4; ++i) {
    DrawOn(cv, kGrassPlain[i], 16, 16, [&](cairo_t* cr) {
      // 5, 10 and 15 tufts for the three variants.
      for (int k = 0; k < 5 * i; ++k) {
        double x = 2 + Hash01(i, k, 1) * 12, y = 2 + Hash01(i, k, 2) * 12;
        FillRect(cr, std::floor(x), std::floor(y), 1, 2, Col(120, 190, 80));
      }
    });
    // The strokes start at (4, 6), (5, 9) and (6, 12), so the variants differ in both directions.
    FillWaterWithStroke(cv, kWaterPlain[i], kWater, 3 + i, 3 + i * 3, 5, Col(130, 180, 220));
    FillWaterWithStroke(cv, kSeaPlain[i], kSea, int(2 + Hash01(i, 5) * 8), int(2 + Hash01(i, 6) * 10), 4,
                        Col(170, 210, 236));
    DrawOn(cv, kSandPlain[i], 16, 16, [&](cairo_t* cr) {
      for (int k = 0; k < 3 * i; ++k)
        FillRect(cr, std::floor(2 + Hash01(i, k, 7) * 12), std::floor(2 + Hash01(i, k, 8) * 12), 1, 1,
             Col(170, 150, 100));
    });
    DrawOn(cv, kPadVariants[i], 16, 16, [&](cairo_t* cr) {
      if (i == 1) FillRadial(cr, 8, 9, 5, Col(90, 86, 80), 0.5, Col(120, 118, 112), 0);  // oil stain
      if (i == 2) FillRect(cr, 8, 1, 1, 15, Col(110, 112, 108));                              // extra joint
      if (i == 3)
        for (int k = 0; k < 4; ++k) FillRect(cr, 4 + k * 2, 12 - k, 2, 1, Col(118, 120, 116));  // crack
    });
  }

  // Roads are drawn straight onto the meadow grass laid under every piece at the start.
  DrawRoad(cv, kRoadVertical, true, false, true, false, false);
  DrawRoad(cv, kRoadHorizontal, false, true, false, true, false);
  DrawRoad(cv, kRoadCross, true, true, true, true, false);
  // Bridges need water in place of that grass before the deck and its shadow go on.
  FillPlain(cv, kBridgeVertical, kWater);
  FillPlain(cv, kBridgeHorizontal, kWater);
  DrawRoad(cv, kBridgeVertical, true, false, true, false, true);
  DrawRoad(cv, kBridgeHorizontal, false, true, false, true, true);
  DrawRoad(cv, kRoadBendNorthEast, true, true, false, false, false);
  DrawRoad(cv, kRoadBendNorthWest, true, false, false, true, false);
  DrawRoad(cv, kRoadBendSouthEast, false, true, true, false, false);
  DrawRoad(cv, kRoadBendSouthWest, false, false, true, true, false);
  DrawRoad(cv, kRoadTeeNoNorth, false, true, true, true, false);
  DrawRoad(cv, kRoadTeeNoSouth, true, true, false, true, false);
  DrawRoad(cv, kRoadTeeNoEast, true, false, true, true, false);
  DrawRoad(cv, kRoadTeeNoWest, true, true, true, false, false);

  DrawPadFittings(cv);
  DrawSmallDecorations(cv);
  DrawBlocks(cv);
  DrawCrater(cv);
  // Nothing reaches the disk before this call, so its result is the result of the whole function.
  return WriteOpaqueBmp(cv, outDir + "/mapchip.bmp");
}
