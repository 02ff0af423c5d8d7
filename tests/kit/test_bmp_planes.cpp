// BMP pictures of three bytes a pixel are read straight from the decoded surface: the same
// planes as SDL's conversion to the screen's format gives, for the map's pieces, pictures
// stored top-down and rows padded to four bytes; other BMPs are converted as before.
#include <SDL.h>

#include <fstream>

#include "kit/core_private.h"
#include "kit/image_decode.h"
#include "tests/kit/kit_fixture.h"
#include "tests/support/picture_files.h"

namespace {

// The planes by SDL's own conversion, as every picture was once decoded.
bool ConvertedBySdl(const std::string& path, kit::Image* out) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  out->width = s->w;
  out->height = s->h;
  bool translucent = false;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) {
      const uint32_t p = ((const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch))[x];
      out->rgb.push_back(p & 0xFFFFFF);
      out->alpha.push_back((uint8_t)(p >> 24));
      translucent |= (p >> 24) != 255;
    }
  SDL_FreeSurface(s);
  if (!translucent) out->alpha.clear();
  return true;
}

// A 24-bit BMP of random colours, w pixels wide (rows padded to four bytes).
std::string RandomBmp(const std::string& dir, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
  uint32_t state = (uint32_t)(w * 31 + h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w * 3; x++) {
      state = state * 1664525u + 1013904223u;
      ((uint8_t*)s->pixels)[y * s->pitch + x] = (uint8_t)(state >> 24);
    }
  const std::string path = dir + "/random" + std::to_string(w) + ".bmp";
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class BmpPlanesTest : public KitTest {};

TEST_F(BmpPlanesTest, DecodesAsSdlConvertsThem) {
  const std::string topDown = Dir() + "/top_down.bmp";
  std::ofstream(topDown, std::ios::binary) << TopDownBmp();
  const std::string files[] = {std::string(VORLENIX_TEST_DATA_DIR) + "/mapchip.bmp",
                               FixturePath("kit/rgb24.bmp"),
                               FixturePath("kit/palette8.bmp"),
                               topDown,
                               RandomBmp(Dir(), 1, 3),
                               RandomBmp(Dir(), 5, 4),
                               RandomBmp(Dir(), 130, 7)};
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    kit::Image mine, sdl;
    ASSERT_TRUE(ConvertedBySdl(path, &sdl));
    ASSERT_TRUE(kit::DecodeImageFile(path.c_str(), &mine));
    ASSERT_EQ(mine.width, sdl.width);
    ASSERT_EQ(mine.height, sdl.height);
    EXPECT_TRUE(mine.rgb == sdl.rgb);
    EXPECT_TRUE(mine.alpha == sdl.alpha);
  }
}

}  // namespace
