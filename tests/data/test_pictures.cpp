// The generated pictures: each loads through the kit at the size the game's source
// rectangles need, sprite sheets never hide pure black in their visible pixels, the map
// pieces cut into 3250 tiles, and the turned sprites face the way the game expects.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tools/datagen/mapchip_catalog.h"

namespace {

std::string DataPath(const std::string& name) { return std::string(VORLENIX_TEST_DATA_DIR) + "/" + name; }

// A picture decoded to straight RGBA, independent of the kit.
struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& name) {
    SDL_Surface* raw = IMG_Load(DataPath(name).c_str());
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  int W() const { return s ? s->w : 0; }
  int H() const { return s ? s->h : 0; }
  const uint8_t* At(int x, int y) const {
    return static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
  }
};

struct PictureCase {
  const char* file;
  int minW, minH;     // what the game's rectangles reach
  bool exact;         // the size is fixed, not only a minimum
  bool transparent;   // drawn with the transparency flag
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

std::string CaseName(std::string n) {
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

const PictureCase kPictures[] = {
    {"chara_.png", 160, 224, false, true},    {"bullet.png", 400, 104, true, true},
    {"Enemy.png", 1536, 992, false, true},    {"bakuhatsu.png", 960, 80, true, true},
    {"ITEM02.png", 768, 192, true, true},     {"bomb.png", 2160, 240, true, true},
    {"zanki.png", 32, 32, false, true},       {"skyship.png", 160, 240, true, true},
    {"skyship02.png", 172, 270, true, true},  {"title.png", 240, 353, false, true},
    {"back2.png", 240, 320, true, true},      {"jikidetect0.png", 240, 320, true, false},
    {"jikidetect1.png", 240, 320, true, false}, {"jikidetect2.png", 240, 320, true, false},
    {"syutugeki.png", 240, 635, false, false}, {"back.png", 240, 320, true, false},
    {"mapchip.bmp", 416, 2000, true, false},
};

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, HasTheSizeTheGameDrawsFrom) {
  const PictureCase& c = GetParam();
  Picture p(c.file);
  ASSERT_NE(p.s, nullptr) << c.file << ": " << IMG_GetError();
  if (c.exact) {
    EXPECT_EQ(p.W(), c.minW) << c.file;
    EXPECT_EQ(p.H(), c.minH) << c.file;
  } else {
    EXPECT_GE(p.W(), c.minW) << c.file;
    EXPECT_GE(p.H(), c.minH) << c.file;
  }
}

TEST_P(PictureFile, LoadsThroughTheKit) {
  ChangeWindowMode(1);
  ASSERT_EQ(StartKit(), 0);
  EXPECT_NE(LoadImageFile(DataPath(GetParam().file).c_str(), 0), -1) << GetParam().file;
  EndKit();
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureFile, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& param) {
                           return CaseName(param.param.file);
                         });

// With the transparency flag, pure black is see-through; a visible pixel of pure black
// would be a hole, and per-pixel alpha would disagree with it.
class SpriteSheet : public ::testing::TestWithParam<const char*> {};

TEST_P(SpriteSheet, ShowsNoPureBlack) {
  Picture p(GetParam());
  const PictureCase c{GetParam(), 0, 0, false, true};
  ASSERT_NE(p.s, nullptr);
  int bad = 0, firstX = -1, firstY = -1, visible = 0;
  for (int y = 0; y < p.H(); ++y)
    for (int x = 0; x < p.W(); ++x) {
      const uint8_t* q = p.At(x, y);
      if (q[3] == 0) continue;
      ++visible;
      if (q[0] == 0 && q[1] == 0 && q[2] == 0) {
        if (bad++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
  EXPECT_EQ(bad, 0) << c.file << ": first at (" << firstX << ", " << firstY << ")";
  EXPECT_GT(visible, 0) << c.file << " is empty";
}

std::vector<const char*> TransparentFiles() {
  std::vector<const char*> files;
  for (const PictureCase& c : kPictures)
    if (c.transparent) files.push_back(c.file);
  return files;
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SpriteSheet, ::testing::ValuesIn(TransparentFiles()),
                         [](const ::testing::TestParamInfo<const char*>& param) { return CaseName(param.param); });

TEST(MapPieces, CutIntoAllPiecesRowByRow) {
  ChangeWindowMode(1);
  ASSERT_EQ(StartKit(), 0);
  static int handles[3250];
  ASSERT_EQ(LoadTiledImage(DataPath("mapchip.bmp").c_str(), 3250, 26, 125, 16, 16, handles, 0), 0);
  int missing = 0;
  for (int h : handles) missing += h == -1;
  EXPECT_EQ(missing, 0);
  EndKit();
}

// Centroid of the pixels of one cell that match a colour test, relative to the cell centre.
bool Centroid(const Picture& p, int cx, int cy, int w, int h, const std::function<bool(const uint8_t*)>& match,
              double* dx, double* dy) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = cy; y < cy + h; ++y)
    for (int x = cx; x < cx + w; ++x)
      if (p.At(x, y)[3] > 128 && match(p.At(x, y))) {
        sx += x - cx + 0.5;
        sy += y - cy + 0.5;
        ++n;
      }
  if (n == 0) return false;
  *dx = sx / n - w / 2.0;
  *dy = sy / n - h / 2.0;
  return true;
}

bool Reddish(const uint8_t* q) { return q[0] > 180 && q[1] < 110 && q[2] < 110; }
bool Greenish(const uint8_t* q) { return q[1] > 150 && q[0] < 120 && q[2] < 150; }
bool NearWhite(const uint8_t* q) { return q[0] > 235 && q[1] > 235 && q[2] > 200; }

// A feature at the front of a design tells which way a turned sprite faces.
struct FacingCase {
  const char* what;
  const char* file;
  int rowY, cell, column;
  bool (*front)(const uint8_t*);
  int wantX, wantY;  // sign of the front's offset from the cell centre (0 = don't care)
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.what; }

const FacingCase kFacings[] = {
    // bullets and enemies: 0 right, 90 up, so column 18 (270) faces down
    {"craft hull, column 0", "Enemy.png", 0, 32, 0, Reddish, 1, 0},
    {"craft hull, column 18", "Enemy.png", 0, 32, 18, Reddish, 0, 1},
    {"craft hull, column 6", "Enemy.png", 0, 32, 6, Reddish, 0, -1},
    {"player shot, column 6", "bullet.png", 32, 16, 6, NearWhite, 0, -1},
    {"player shot, column 12", "bullet.png", 32, 16, 12, NearWhite, -1, 0},
    // missiles: 90 down, 270 up
    {"homing missile, column 6", "ITEM02.png", 64, 32, 6, Greenish, 0, 1},
    {"homing missile, column 18", "ITEM02.png", 64, 32, 18, Greenish, 0, -1},
    {"homing missile, column 0", "ITEM02.png", 64, 32, 0, Greenish, 1, 0},
    {"accelerating missile, column 18", "ITEM02.png", 128, 32, 18, Reddish, 0, -1},
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(Facing, FrontPointsTheGamesWay) {
  const FacingCase& c = GetParam();
  Picture p(c.file);
  ASSERT_NE(p.s, nullptr);
  double dx = 0, dy = 0;
  ASSERT_TRUE(Centroid(p, c.cell * c.column, c.rowY, c.cell, c.cell, c.front, &dx, &dy)) << c.what;
  if (c.wantX) {
    EXPECT_GT(dx * c.wantX, 1.0) << c.what << ": dx " << dx;
  }
  if (c.wantY) {
    EXPECT_GT(dy * c.wantY, 1.0) << c.what << ": dy " << dy;
  }
}

INSTANTIATE_TEST_SUITE_P(TurnedSprites, Facing, ::testing::ValuesIn(kFacings),
                         [](const ::testing::TestParamInfo<FacingCase>& param) { return CaseName(param.param.what); });

// Column 24 (360 degrees) is column 0 again, so a full turn shows no jump.
TEST(TurnedSprites, FullTurnMatchesColumnZero) {
  struct Row {
    const char* file;
    int y, cell;
  } rows[] = {{"bullet.png", 0, 16}, {"bullet.png", 32, 16}, {"bullet.png", 80, 16}, {"Enemy.png", 0, 32},
              {"Enemy.png", 32, 32}, {"Enemy.png", 160, 32}, {"Enemy.png", 512, 32}};
  for (const Row& r : rows) {
    Picture p(r.file);
    ASSERT_NE(p.s, nullptr);
    int worst = 0;
    for (int y = 0; y < r.cell; ++y)
      for (int x = 0; x < r.cell; ++x) {
        const uint8_t* a = p.At(x, r.y + y);
        const uint8_t* b = p.At(24 * r.cell + x, r.y + y);
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
      }
    EXPECT_LE(worst, 8) << r.file << " row " << r.y;
  }
}

// An enemy bullet hits with the top-left corner of its sprite: the orb covers the middle
// of that corner, and nothing is drawn in the far bottom-right of the cell.
TEST(EnemyBullets, OrbSitsOnTheHitCorner) {
  Picture p("bullet.png");
  ASSERT_NE(p.s, nullptr);
  struct Cell {
    int x, y, size, hit;
  } cells[] = {{0, 0, 16, 5}, {16 * 7, 0, 16, 5}, {0, 16, 16, 5}, {0, 96, 8, 4}};
  for (const Cell& c : cells) {
    int coreOpaque = 0, farLit = 0;
    for (int y = c.hit / 2; y < c.hit; ++y)
      for (int x = c.hit / 2; x < c.hit; ++x) coreOpaque += p.At(c.x + x, c.y + y)[3] == 255;
    for (int y = c.size * 3 / 4; y < c.size; ++y)
      for (int x = c.size * 3 / 4; x < c.size; ++x) farLit += p.At(c.x + x, c.y + y)[3] > 0;
    const int half = c.hit - c.hit / 2;
    EXPECT_EQ(coreOpaque, half * half) << "cell at " << c.x << "," << c.y;
    EXPECT_EQ(farLit, 0) << "cell at " << c.x << "," << c.y;
  }
}

}  // namespace

namespace {

// Relative luminance of an sRGB pixel, 0 (black) to 1 (white).
double Luminance(const uint8_t* q) {
  auto linear = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(q[0]) + 0.7152 * linear(q[1]) + 0.0722 * linear(q[2]);
}

// A hit shows as a lit rim and a faint tint, not as the whole picture turning pale: inside
// its rim (the pixels within 2 of the outline) a sprite's mean luminance moves by less than
// 0.08, and over the whole of a boss too, which is large enough on the screen that it must
// stay well under the 10% change that counts as a flash; the outermost pixels light up
// plainly. The flash keeps the sprite's outline, since it is drawn over it or in its place.
TEST(HitFlashes, LightTheRimAndLeaveThePicture) {
  struct Pair {
    const char* what;
    const char* file;
    int x, y, flashX, flashY, w, h;
    bool large;
  } pairs[] = {
      {"craft", "Enemy.png", 576, 0, 576, 512, 32, 32, false},  // the column the game flashes
      {"type-4 gun", "Enemy.png", 32 * 5, 64, 32 * 5, 576, 32, 32, false},
      {"type-4 base", "Enemy.png", 0, 96, 0, 608, 32, 64, false},
      {"type-5 body", "Enemy.png", 64 * 18, 288, 64 * 18, 800, 64, 64, false},
      {"type-5 gun", "Enemy.png", 64 * 3, 416, 64 * 3, 928, 64, 64, false},
      {"stage 1 boss", "skyship.png", 0, 0, 0, 120, 160, 120, true},
      {"stage 2 boss", "skyship02.png", 0, 0, 0, 135, 172, 135, true},
  };
  for (const Pair& c : pairs) {
    Picture p(c.file);
    ASSERT_NE(p.s, nullptr);
    auto solid = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < c.w && y < c.h && p.At(c.x + x, c.y + y)[3] > 128;
    };
    auto within = [&](int x, int y, int r) {  // a pixel outside the sprite lies this near
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (std::abs(dx) + std::abs(dy) <= r && !solid(x + dx, y + dy)) return true;
      return false;
    };
    int footprintDiff = 0, opaque = 0, edge = 0, inner = 0;
    double change = 0, edgeChange = 0, innerChange = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint8_t* a = p.At(c.x + x, c.y + y);
        const uint8_t* b = p.At(c.flashX + x, c.flashY + y);
        footprintDiff += (a[3] > 128) != (b[3] > 128);
        if (!solid(x, y)) continue;
        const double d = Luminance(b) - Luminance(a);
        ++opaque;
        change += d;
        if (within(x, y, 1)) {
          ++edge;
          edgeChange += d;
        } else if (!within(x, y, 2)) {
          ++inner;
          innerChange += d;
        }
      }
    ASSERT_GT(edge, 0) << c.what;
    ASSERT_GT(inner, 0) << c.what;
    std::printf("[ pictures ] %s flash: mean luminance %+.3f over %d pixels, %+.3f inside, %+.3f on the %d outermost\n",
                c.what, change / opaque, opaque, innerChange / inner, edgeChange / edge, edge);
    EXPECT_EQ(footprintDiff, 0) << c.what;
    EXPECT_LT(std::fabs(innerChange / inner), 0.08) << c.what;
    if (c.large) {
      EXPECT_LT(std::fabs(change / opaque), 0.08) << c.what;
    }
    EXPECT_GT(edgeChange / edge, 0.3) << c.what;
  }
}

}  // namespace

namespace {

// Each corner piece shows material B exactly in the corners its mask names, so maps laid
// out per grid corner join up: compare each corner with the all-A and all-B pieces.
TEST(MapPieces, CornerSetsFollowTheirMasks) {
  Picture p("mapchip.bmp");
  ASSERT_NE(p.s, nullptr);
  auto pixel = [&](int piece, int x, int y) {
    return p.At(16 * (piece % mapchip::kPiecesAcross) + x, 16 * (piece / mapchip::kPiecesAcross) + y);
  };
  auto dist = [](const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  const int sets[] = {mapchip::kGrassWater, mapchip::kGrassForest, mapchip::kGrassPad,
                      mapchip::kSeaSand,    mapchip::kSandJungle,  mapchip::kSeaPad};
  const int corners[4][2] = {{1, 1}, {14, 1}, {1, 14}, {14, 14}};  // TL, TR, BL, BR: mask bits 1, 2, 4, 8
  for (int base : sets)
    for (int mask = 1; mask < 15; ++mask)
      for (int k = 0; k < 4; ++k) {
        const int x = corners[k][0], y = corners[k][1];
        const uint8_t* q = pixel(mapchip::CornerPiece(base, mask), x, y);
        const int toA = dist(q, pixel(mapchip::CornerPiece(base, 0), x, y));
        const int toB = dist(q, pixel(mapchip::CornerPiece(base, 15), x, y));
        const bool wantB = (mask >> k) & 1;
        EXPECT_EQ(toB < toA, wantB) << "set " << base << " mask " << mask << " corner " << k;
      }
}

}  // namespace

namespace {

// The enemy orbs' hot pink and red, as opposed to the terrain's earthy colours.
bool OrbHot(const uint8_t* q) { return q[0] >= 200 && q[1] <= 170 && q[2] <= 150 && q[0] - std::max(q[1], q[2]) >= 70; }

// Terrain must not carry spots that a player could take for an enemy orb: no piece that the
// stages lay holds a quarter as much of the orbs' hot colour as the orb itself.
TEST(MapPieces, StagesLayNothingThatLooksLikeAnEnemyOrb) {
  Picture bullets("bullet.png"), chips("mapchip.bmp");
  ASSERT_NE(bullets.s, nullptr);
  ASSERT_NE(chips.s, nullptr);
  int orbHot = 16 * 16;
  for (const int orbY : {0, 16}) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) n += bullets.At(x, orbY + y)[3] > 128 && OrbHot(bullets.At(x, orbY + y));
    orbHot = std::min(orbHot, n);
  }
  ASSERT_GT(orbHot, 8);
  for (const char* file : {"mapdata01.txt", "stage2_01.txt"}) {
    FILE* f = std::fopen(DataPath(file).c_str(), "r");
    ASSERT_NE(f, nullptr) << file;
    bool checked[mapchip::kPieceCount] = {};
    int piece;
    while (std::fscanf(f, "%d,", &piece) == 1) {
      if (piece < 0 || piece >= mapchip::kPieceCount || checked[piece]) continue;
      checked[piece] = true;
      const int px = 16 * (piece % mapchip::kPiecesAcross), py = 16 * (piece / mapchip::kPiecesAcross);
      int hot = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) hot += OrbHot(chips.At(px + x, py + y));
      EXPECT_LT(hot * 4, orbHot) << file << ": piece " << piece;
    }
    std::fclose(f);
  }
}

}  // namespace

namespace {

// Fire and smoke that run into a frame's border show its straight edge on the screen; every
// frame of the animations fades out before it.
TEST(EffectFrames, FadeOutBeforeTheirBorders) {
  struct Strip {
    const char* file;
    int y, frameW, frameH, frames;
  } strips[] = {{"bakuhatsu.png", 0, 80, 80, 12},
                {"bomb.png", 0, 240, 240, 9},
                {"ITEM02.png", 96, 32, 32, 12},
                {"ITEM02.png", 160, 32, 32, 12}};
  for (const Strip& s : strips) {
    Picture p(s.file);
    ASSERT_NE(p.s, nullptr);
    for (int f = 0; f < s.frames; ++f) {
      const int x0 = f * s.frameW;
      int edge = 0;
      for (int i = 0; i < s.frameW; ++i)
        edge = std::max({edge, int(p.At(x0 + i, s.y)[3]), int(p.At(x0 + i, s.y + s.frameH - 1)[3])});
      for (int i = 0; i < s.frameH; ++i)
        edge = std::max({edge, int(p.At(x0, s.y + i)[3]), int(p.At(x0 + s.frameW - 1, s.y + i)[3])});
      EXPECT_LT(edge, 32) << s.file << " frame " << f << " at y " << s.y;
    }
  }
}

}  // namespace

namespace {

// The overlay lies at half opacity over the stage results, where the ship rests at
// (192 - scrollX, 256) with its flame below it, and over the ranking's lines. The resting ship
// must not sit across a rule, the panel's top half must not stand empty above the bonus
// texts, and what lies under the texts of either screen must stay dim enough to read them.
TEST(OverlayPicture, KeepsTheRestingShipClearAndTheTextsReadable) {
  Picture p("back2.png");
  ASSERT_NE(p.s, nullptr);
  int underShip = 0;
  for (int y = 256; y < 298; ++y)  // ship 32 high, then the flame to 298
    for (int x = 192 - 80; x < 192 + 32; ++x) underShip += p.At(x, y)[3] > 0;
  EXPECT_EQ(underShip, 0) << "pixels of the overlay where the resting ship and its flame lie";

  int filled = 0;
  for (int y = 12; y < 120; ++y)  // inside the frame, above the first bonus text
    for (int x = 12; x < 228; ++x) filled += p.At(x, y)[3] > 128;
  EXPECT_GT(filled, 216 * 108 / 8) << "the top of the panel is nearly empty";

  struct Area {
    const char* what;
    int x1, y1, x2, y2;
  } texts[] = {{"results", 23, 120, 228, 178}, {"ranking", 40, 60, 228, 258}};
  for (const Area& a : texts) {
    double brightest = 0;
    for (int y = a.y1; y < a.y2; ++y)
      for (int x = a.x1; x < a.x2; ++x)
        if (p.At(x, y)[3] > 0) brightest = std::max(brightest, Luminance(p.At(x, y)));
    EXPECT_LT(brightest, 0.2) << a.what;
  }
}

}  // namespace

namespace {

// One shadow and one lives icon serve both ships, so neither may be drawn after one of them.
// The shadow's outline overlaps each ship's level frame about as well as the other's; the
// icon borrows as much of its colouring from each ship as from the other.
TEST(SharedShipPictures, FitEitherShip) {
  Picture chara("chara_.png"), lives("zanki.png");
  ASSERT_NE(chara.s, nullptr);
  ASSERT_NE(lives.s, nullptr);
  double overlap[2], borrowed[2];
  for (int ship = 0; ship < 2; ++ship) {
    int both = 0, either = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool inShip = chara.At(64 + x, 128 * ship + y)[3] > 128;
        const bool inShadow = chara.At(x, 32 + y)[3] > 128;
        both += inShip && inShadow;
        either += inShip || inShadow;
      }
    overlap[ship] = double(both) / either;
    int near = 0, visible = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const uint8_t* q = lives.At(x, y);
        if (q[3] <= 128) continue;
        ++visible;
        bool found = false;
        for (int sy = 0; sy < 32 && !found; ++sy)
          for (int sx = 0; sx < 32 && !found; ++sx) {
            const uint8_t* s = chara.At(64 + sx, 128 * ship + sy);
            found = s[3] > 128 && std::abs(q[0] - s[0]) + std::abs(q[1] - s[1]) + std::abs(q[2] - s[2]) < 40;
          }
        near += found;
      }
    borrowed[ship] = double(near) / visible;
    std::printf("[ pictures ] ship %d: shadow overlap %.2f, lives icon colours from it %.2f\n", ship, overlap[ship],
                borrowed[ship]);
  }
  EXPECT_GT(std::min(overlap[0], overlap[1]), 0.5);
  EXPECT_LT(std::fabs(overlap[0] - overlap[1]), 0.1);
  EXPECT_LT(std::fabs(borrowed[0] - borrowed[1]), 0.15);
}

}  // namespace
