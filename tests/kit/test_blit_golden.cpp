// Golden comparisons of the ways an image is blitted: the plain per-pixel path, and the one
// that follows the rows' runs or the cells' spans (with AVX2 where the processor has it, and
// with SSE2), must leave the same screen, bit for bit, for every generated picture, every
// opacity, both transparency settings, mirrored or not, and every way a blit can be clipped.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kit/core_private.h"
#include "kit/pixel_spans.h"
#include "tests/kit/kit_fixture.h"

namespace {

constexpr int kScreenW = 64;
constexpr int kScreenH = 48;

struct Sheet {
  std::string name;
  const kit::Image* image;
};

// A screen of noise (the spare byte 0, as on every kit screen), so any difference shows.
kit::Screen NoiseScreen(uint32_t seed) {
  kit::Screen s;
  s.width = kScreenW;
  s.height = kScreenH;
  s.pixels.resize((size_t)kScreenW * kScreenH);
  std::mt19937 random(seed);
  for (uint32_t& p : s.pixels) p = random() & 0xFFFFFFu;
  return s;
}

struct Blit {
  int x, y, srcX, srcY, w, h;
  bool transparent, mirror;
  int opacity;
};

std::string Describe(const Blit& b) {
  char text[160];
  std::snprintf(text, sizeof text, "at %d,%d from %d,%d size %dx%d transparent %d mirror %d opacity %d", b.x, b.y,
                b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror, b.opacity);
  return text;
}

// AVX2 spans on (where the processor has them) or off while it lives.
class WideSpans {
 public:
  explicit WideSpans(bool on) : was_(kit::SetWideSpans(on)) {}
  ~WideSpans() { kit::SetWideSpans(was_); }

 private:
  bool was_;
};

class BlitGoldenTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    for (const auto& entry : std::filesystem::directory_iterator(VORLENIX_TEST_DATA_DIR)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".png" && ext != ".bmp") continue;
      AddSheet(entry.path().filename().string(), entry.path().string());
    }
    std::sort(sheets_.begin(), sheets_.end(), [](const Sheet& a, const Sheet& b) { return a.name < b.name; });
    ASSERT_GE(sheets_.size(), 17u);
    AddSheet("every_alpha", WriteEveryAlphaPicture());
  }

  void AddSheet(const std::string& name, const std::string& path) {
    const int handle = LoadImageFile(path.c_str(), 0);
    ASSERT_GE(handle, 0) << path;
    const kit::Image* image = kit::FindImage(handle);
    ASSERT_NE(image, nullptr);
    // Without runs the comparison would compare the plain path with itself.
    ASSERT_TRUE(image->keyed.Ready()) << name;
    ASSERT_TRUE(image->unkeyed.Ready()) << name;
    sheets_.push_back({name, image});
  }

  // 37x23 (a width that is no multiple of four): every alpha value, with pure black, near
  // black and colours, in a shuffled order, and some rows wholly transparent.
  std::string WriteEveryAlphaPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(7);
    for (int y = 0; y < s->h; y++) {
      uint32_t* row = (uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch);
      for (int x = 0; x < s->w; x++) {
        const uint32_t alpha = (y % 7 == 3) ? 0 : (uint32_t)((x * 23 + y * 37) % 256);
        uint32_t rgb = random() & 0xFFFFFFu;
        if (random() % 5 == 0) rgb = 0;
        if (random() % 9 == 0) rgb = 0x000001;
        if (random() % 4 == 0 && alpha) row[x] = 0xFF000000u | rgb;  // runs of opaque pixels too
        else row[x] = alpha << 24 | rgb;
      }
    }
    const std::string path = Dir() + "/every_alpha.png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }

  // Blits with both paths onto two copies of one noise screen; false (with a message) when
  // they differ.
  ::testing::AssertionResult Same(const Sheet& sheet, const Blit& b, uint32_t seed) {
    if (noise_.empty())
      for (uint32_t n = 0; n < 8; n++) noise_.push_back(NoiseScreen(n));
    kit::Screen plain = noise_[seed % noise_.size()];
    kit::BlitImagePlain(plain, b.x, b.y, *sheet.image, b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror,
                        b.opacity);
    for (bool wide : {true, false}) {
      // The screen's rows lie between guard rows, which no blit may touch.
      constexpr int kGuardRows = 4;
      constexpr uint32_t kGuard = 0xA5C3E1;
      std::vector<uint32_t> memory((size_t)(kScreenH + 2 * kGuardRows) * kScreenW, kGuard);
      kit::Screen runs = noise_[seed % noise_.size()];
      runs.pixels.Lend(memory.data() + (size_t)kGuardRows * kScreenW, (size_t)kScreenW * kScreenH);
      WideSpans use(wide);
      kit::BlitImage(runs, b.x, b.y, *sheet.image, b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror, b.opacity);
      for (size_t i = 0; i < memory.size(); i++) {
        const size_t row = i / kScreenW;
        if ((row < kGuardRows || row >= kGuardRows + kScreenH) && memory[i] != kGuard)
          return ::testing::AssertionFailure() << sheet.name << " " << Describe(b) << (wide ? " (wide)" : "")
                                               << ": wrote outside the screen, " << (int)row - kGuardRows
                                               << " rows from its top";
      }
      if (plain.pixels == runs.pixels) continue;
      for (size_t i = 0; i < plain.pixels.size(); i++) {
        if (plain.pixels[i] != runs.pixels[i]) {
          char text[96];
          std::snprintf(text, sizeof text, ": screen %zu,%zu is %06X, plain %06X", i % kScreenW, i / kScreenW,
                        runs.pixels[i], plain.pixels[i]);
          return ::testing::AssertionFailure() << sheet.name << " " << Describe(b) << (wide ? " (wide)" : "")
                                               << text;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<Sheet> sheets_;
  std::vector<kit::Screen> noise_;
};

// Every pixel of every picture, tile by tile, at the game's two opacities.
TEST_F(BlitGoldenTest, EveryPixelOfEverySheet) {
  for (const Sheet& sheet : sheets_) {
    const int w = sheet.image->width, h = sheet.image->height;
    for (int ty = 0; ty < h; ty += kScreenH - 2)
      for (int tx = 0; tx < w; tx += kScreenW - 2)
        for (int flags = 0; flags < 8; flags++) {
          const Blit b{1, 1, tx, ty, kScreenW - 2, kScreenH - 2, (flags & 1) != 0, (flags & 2) != 0,
                       (flags & 4) ? 128 : 255};
          ASSERT_TRUE(Same(sheet, b, (uint32_t)(tx + ty)));
        }
  }
}

// Every opacity, and the out-of-range ones that are held to 0 and 255, on pieces that start
// and end off the four-pixel grid.
TEST_F(BlitGoldenTest, EveryOpacity) {
  for (const Sheet& sheet : sheets_) {
    const int w = sheet.image->width, h = sheet.image->height;
    const int pieces[][4] = {{0, 0, 61, 45}, {w / 2 - 13, h / 2 - 9, 29, 21}, {w - 33, h - 17, 33, 17}};
    for (const auto& p : pieces)
      for (int opacity = -2; opacity <= 257; opacity++)
        for (int flags = 0; flags < 4; flags++) {
          const Blit b{2, 1, std::max(0, p[0]), std::max(0, p[1]), p[2], p[3], (flags & 1) != 0, (flags & 2) != 0,
                       opacity};
          ASSERT_TRUE(Same(sheet, b, (uint32_t)opacity));
        }
  }
}

// Every way a blit meets the screen's and the picture's edges, with pieces of odd widths
// that start at every offset of the four-pixel grid.
TEST_F(BlitGoldenTest, EveryClippingCase) {
  struct Place {
    const char* name;
    int x, y;
  };
  // A 20x14 piece against the 64x48 screen.
  const Place places[] = {{"inside", 20, 17},          {"off_left", -7, 10},        {"off_right", 51, 10},
                          {"off_top", 9, -5},          {"off_bottom", 9, 41},       {"off_top_left", -9, -6},
                          {"off_bottom_right", 55, 40}, {"off_top_right", 50, -11}, {"off_bottom_left", -13, 39},
                          {"touching_right", 44, 0},   {"touching_bottom", 0, 34},  {"just_outside_left", -20, 5},
                          {"just_outside_right", 64, 5}, {"just_outside_top", 5, -14}, {"far_outside", 300, -300}};
  struct Source {
    const char* name;
    int dx, dy, w, h;  // offsets from the piece's position in the picture
  };
  const Source sources[] = {{"whole", 0, 0, 20, 14},          {"narrow", 0, 0, 1, 14},  {"three", 0, 0, 3, 5},
                            {"above_picture", 0, -30, 20, 40}, {"left_of_picture", -30, 0, 40, 14},
                            {"past_the_picture", 0, 0, 100000, 100000}, {"empty", 0, 0, 0, 14},
                            {"negative", 0, 0, -4, 14}};
  const int opacities[] = {1, 128, 129, 255};  // EveryOpacity has the rest
  for (const Sheet& sheet : sheets_) {
    SCOPED_TRACE(sheet.name);
    const int w = sheet.image->width, h = sheet.image->height;
    for (int offset = 0; offset < 4; offset++) {
      // Near the middle (where the pictures have content) and against the picture's far edges.
      const int origins[][2] = {{w / 2 + offset, h / 2}, {w - 20 + offset, h - 14}, {offset, 0}};
      for (const auto& origin : origins)
        for (const Place& place : places)
          for (const Source& source : sources)
            for (int flags = 0; flags < 4; flags++)
              for (int opacity : opacities) {
                const Blit b{place.x, place.y, origin[0] + source.dx, origin[1] + source.dy, source.w, source.h,
                             (flags & 1) != 0, (flags & 2) != 0, opacity};
                ASSERT_TRUE(Same(sheet, b, (uint32_t)offset)) << place.name << ", " << source.name;
              }
    }
  }
}

// Blits drawn one over another, as a frame is, anywhere on and off every picture.
TEST_F(BlitGoldenTest, RandomBlitsDrawnOverEachOther) {
  std::mt19937 random(2026);
  for (const Sheet& sheet : sheets_) {
    const int w = sheet.image->width, h = sheet.image->height;
    kit::Screen plain = NoiseScreen(99);
    kit::Screen runs = plain;
    kit::Screen narrow = plain;
    for (int n = 0; n < 4000; n++) {
      const int opacities[] = {255, 255, 128, (int)(random() % 256)};
      const Blit b{(int)(random() % 100) - 30, (int)(random() % 80) - 20, (int)(random() % (w + 20)) - 10,
                   (int)(random() % (h + 20)) - 10, (int)(random() % 90), (int)(random() % 60),
                   random() % 4 != 0, random() % 5 == 0, opacities[random() % 4]};
      kit::BlitImagePlain(plain, b.x, b.y, *sheet.image, b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror,
                          b.opacity);
      kit::BlitImage(runs, b.x, b.y, *sheet.image, b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror, b.opacity);
      {
        WideSpans sse2(false);
        kit::BlitImage(narrow, b.x, b.y, *sheet.image, b.srcX, b.srcY, b.w, b.h, b.transparent, b.mirror,
                       b.opacity);
      }
      ASSERT_TRUE(plain.pixels == runs.pixels) << sheet.name << " after blit " << n << " " << Describe(b);
      ASSERT_TRUE(plain.pixels == narrow.pixels) << sheet.name << " after blit " << n << " " << Describe(b);
    }
  }
}

// The map pieces are cut from their sheet and get runs of their own.
TEST_F(BlitGoldenTest, MapPieces) {
  std::vector<int> handles(3250, -1);
  const std::string path = std::string(VORLENIX_TEST_DATA_DIR) + "/mapchip.bmp";
  ASSERT_EQ(LoadTiledImage(path.c_str(), 3250, 26, 125, 16, 16, handles.data(), 0), 0);
  for (int n = 0; n < 3250; n++) {
    const Sheet piece{"mapchip piece " + std::to_string(n), kit::FindImage(handles[n])};
    ASSERT_NE(piece.image, nullptr);
    ASSERT_TRUE(piece.image->keyed.Ready());
    for (int flags = 0; flags < 8; flags++) {
      const Blit b{n % 70 - 8, n % 50 - 6, 0, 0, 16, 16, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) ? 128 : 255};
      ASSERT_TRUE(Same(piece, b, (uint32_t)n));
    }
  }
}

// The weighted span, eight, four and one pixel at a step, against BlendPixel one pixel at a
// time: every length up to three eight-pixel steps and a tail, at full and partial opacity,
// with weights at the ends of their range and between.
TEST(WeightSpanTest, EveryLengthMatchesThePixelFormula) {
  std::mt19937 random(11);
  const uint8_t picks[] = {0, 1, 127, 128, 129, 254, 255};
  for (int count = 0; count <= 29; count++)
    for (uint32_t a256 : {256u, 1u, 128u, 129u, 255u}) {
      std::vector<uint32_t> src((size_t)count), dst((size_t)count);
      std::vector<uint8_t> weights((size_t)count);
      for (int i = 0; i < count; i++) {
        src[(size_t)i] = random() & 0xFFFFFFu;
        dst[(size_t)i] = random() & 0xFFFFFFu;
        weights[(size_t)i] = random() % 3 ? picks[random() % 7] : (uint8_t)random();
      }
      std::vector<uint32_t> want = dst;
      for (int i = 0; i < count; i++) {
        const uint32_t eff = kit::PixelWeight(weights[(size_t)i], a256);
        if (eff) want[(size_t)i] = kit::BlendPixel(src[(size_t)i], want[(size_t)i], eff);
      }
      if (a256 == 256)
        kit::WeightSpan<true>(dst.data(), src.data(), weights.data(), count, a256);
      else
        kit::WeightSpan<false>(dst.data(), src.data(), weights.data(), count, a256);
      ASSERT_EQ(dst, want) << count << " pixels at opacity " << a256;
    }
}

}  // namespace

// A mask's ink, four pixels at a step, against the pixel formula: masks of every length up to
// five steps and a tail, with steps of no ink, sparse and full ones, at full and partial
// opacity.
TEST(InkSpanTest, EveryLengthMatchesThePixelFormula) {
  std::mt19937 random(5);
  for (int count = 0; count <= 23; count++)
    for (int opacity : {255, 254, 128, 1}) {
      const uint32_t a256 = kit::Scale256(opacity), rgb = random() & 0xFFFFFFu;
      std::vector<uint32_t> dst((size_t)count);
      std::vector<uint8_t> mask((size_t)count);
      for (int i = 0; i < count; i++) {
        dst[(size_t)i] = random() & 0xFFFFFFu;
        const int step = i / 4;
        mask[(size_t)i] = step % 3 == 0 ? 0 : step % 3 == 1 ? (uint8_t)(random() % 2 * (1 + random() % 255)) : 255;
      }
      std::vector<uint32_t> want = dst;
      for (int i = 0; i < count; i++)
        if (mask[(size_t)i]) want[(size_t)i] = opacity == 255 ? rgb : kit::BlendPixel(rgb, want[(size_t)i], a256);
      if (opacity == 255)
        kit::InkSpan(dst.data(), mask.data(), count, rgb);
      else
        kit::InkSpanBlended(dst.data(), mask.data(), count, rgb, a256);
      ASSERT_EQ(dst, want) << "count " << count << " opacity " << opacity;
    }
}
