// One busy play frame drawn by the kit into a 240x320 screen: a full opaque map of 16x16
// pieces, 1024 half-opaque shadows and 1024 transparent sprites.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core_private.h"
#include "kit/kit.h"

namespace {

// Kit handles stay -1 until loaded. xs and ys are parallel: entry i of both places sprite i and,
// shifted, its shadow.
struct Scene {
  std::vector<int> mapPieces;
  int sprite = -1;
  int shadow = -1;
  std::vector<int> xs, ys;
};

// A picture with a black (transparent) border and coloured inside, saved as a PNG.
std::string WritePicture(const std::string& dir, const char* name, int w, int h, uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // The pattern repeats in every 16x16 cell: columns 2 to 13 and rows 3 to 15 are coloured,
      // 156 of 256 pixels. The xor adds 0 to 15 to the lowest byte; with 0xC0C0F0 it peaks at
      // 0xC0C0FF, so nothing carries into the next channel.
      const bool border = (x % 16) < 2 || (x % 16) > 13 || (y % 16) < 3;
      ((uint32_t*)((uint8_t*)s->pixels + y * s->pitch))[x] = border ? 0 : colour + (uint32_t)((x ^ y) & 15);
    }
  const std::string path = dir + "/" + name;
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

// The first call starts the kit and builds the scene; later calls return the same one. Every
// benchmark here calls it before its loop, so they can run in any order or alone, and setup stays
// outside the timing.
Scene& Prepare() {
  static Scene scene;
  static bool ready = false;
  if (ready) return scene;
  ready = true;
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char templ[] = "/tmp/vorlenix-bench-XXXXXX";
  const std::string dir = mkdtemp(templ);
  std::filesystem::current_path(dir);
  SetScreenMode(240, 320, 32, 60);
  StartKit();
  SetRenderTarget(kBackScreen);
  // 336 pieces: 16 across and 21 down, so the map covers the screen at any scroll offset.
  const std::string sheet = WritePicture(dir, "map.png", 16 * 16, 16 * 21, 0x406020);
  // The loader writes its handles through a bare pointer, so the 336 slots must exist before the
  // call.
  scene.mapPieces.resize(336);
  LoadTiledImage(sheet.c_str(), 336, 16, 21, 16, 16, scene.mapPieces.data(), 0);
  scene.sprite = LoadImageFile(WritePicture(dir, "sprite.png", 16, 16, 0xC0C0F0).c_str(), 0);
  scene.shadow = LoadImageFile(WritePicture(dir, "shadow.png", 16, 16, 0x101010).c_str(), 0);
  // A fixed seed gives the same positions in each run, so timings can be compared.
  std::srand(1);
  for (int i = 0; i < 1024; i++) {
    // The range is -16 to 255: at 230 a sprite is cut by the right edge, and from 240 on it lies
    // wholly outside.
    scene.xs.push_back(std::rand() % 272 - 16);  // some sprites hang over the edges
    scene.ys.push_back(std::rand() % 352 - 16);
  }
  return scene;
}

// Piece 17 is column 1, row 1, and lands at (8, 9). The last column ends at x 248 and the last row
// at y 329, past the 240x320 screen, so the shifted map leaves no gap.
void DrawMap(const Scene& s) {
  for (int n = 0; n < 336; n++) DrawImage((n % 16) * 16 - 8, (n / 16) * 16 - 7, s.mapPieces[n], 0);
}

void DrawShadows(const Scene& s) {
  SetBlendMode(kBlendAlpha, 128);
  for (int i = 0; i < 1024; i++) DrawImagePart(s.xs[i] + 20, s.ys[i] + 20, 0, 0, 16, 16, s.shadow, 1, 0);
  // The blend mode stays set between draws; without this reset the sprites and the next frame's
  // map would be blended too.
  SetBlendMode(kBlendNone, 255);
}

void DrawSprites(const Scene& s) {
  for (int i = 0; i < 1024; i++) DrawImagePart(s.xs[i], s.ys[i], 0, 0, 16, 16, s.sprite, 1, 0);
}

void BM_FullFrame(benchmark::State& state) {
  const Scene& s = Prepare();
  for (auto _ : state) {
    ClearTarget();
    DrawMap(s);
    DrawShadows(s);
    DrawSprites(s);
    benchmark::ClobberMemory();
  }
  // kIsRate divides the count by the measured time: 500 frames in 0.25 s shows as 2000.
  state.counters["frames/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

void BM_OpaqueMap(benchmark::State& state) {
  const Scene& s = Prepare();
  for (auto _ : state) DrawMap(s);
}
BENCHMARK(BM_OpaqueMap)->Unit(benchmark::kMicrosecond);

void BM_HalfOpaqueShadows(benchmark::State& state) {
  const Scene& s = Prepare();
  for (auto _ : state) DrawShadows(s);
}
BENCHMARK(BM_HalfOpaqueShadows)->Unit(benchmark::kMicrosecond);

void BM_TransparentSprites(benchmark::State& state) {
  const Scene& s = Prepare();
  for (auto _ : state) DrawSprites(s);
}
BENCHMARK(BM_TransparentSprites)->Unit(benchmark::kMicrosecond);

void BM_TextLine(benchmark::State& state) {
  Prepare();
  for (auto _ : state) DrawTextFormat(0, 0, MakeColor(255, 255, 255), "SCORE:%012d", 123456);
}
BENCHMARK(BM_TextLine)->Unit(benchmark::kMicrosecond);

// The generated sprite sheets, which have alpha: 1024 bullets with their half-opaque shadows,
// 100 enemies and 50 explosions from their sheets, drawn by the runs or the plain way.
struct RealSheets {
  const kit::Image* bullets = nullptr;
  const kit::Image* enemies = nullptr;
  const kit::Image* explosions = nullptr;
};

// A non-null bullets pointer marks the sheets as loaded. Prepare comes first because the images
// can be loaded only once the kit has started.
const RealSheets& LoadRealSheets() {
  static RealSheets sheets;
  if (sheets.bullets) return sheets;
  Prepare();
  const std::string data = VORLENIX_BENCH_DATA_DIR;
  sheets.bullets = kit::FindImage(LoadImageFile((data + "/bullet.png").c_str(), 0));
  sheets.enemies = kit::FindImage(LoadImageFile((data + "/Enemy.png").c_str(), 0));
  sheets.explosions = kit::FindImage(LoadImageFile((data + "/bakuhatsu.png").c_str(), 0));
  return sheets;
}

template <bool kRuns>
void BM_RealSheets(benchmark::State& state) {
  const RealSheets& sheets = LoadRealSheets();
  const Scene& s = Prepare();
  if (!sheets.bullets || !sheets.enemies || !sheets.explosions) {
    state.SkipWithError("the generated sheets did not load");
    return;
  }
  kit::Screen screen;
  screen.width = 240;
  screen.height = 320;
  // These passes draw into a screen of their own, filled once and not cleared between passes, so
  // each blends over the last one's result.
  screen.pixels.assign(240 * 320, 0x204060);
  const auto blit = kRuns ? kit::BlitImage : kit::BlitImagePlain;
  for (auto _ : state) {
    // Shadow i and bullet i, drawn last, use the same sheet column: i = 25 takes x 16 in both,
    // from row 48 at alpha 128 here and from row 0 at 255 there.
    for (int i = 0; i < 1024; i++)
      blit(screen, s.xs[i] + 20, s.ys[i] + 20, *sheets.bullets, 16 * (i % 24), 48, 16, 16, true, false, 128);
    for (int i = 0; i < 100; i++)
      blit(screen, s.xs[i], s.ys[i], *sheets.enemies, 32 * (i % 24), 0, 32, 32, true, false, 255);
    for (int i = 0; i < 50; i++)
      blit(screen, s.xs[i] - 30, s.ys[i] - 30, *sheets.explosions, 80 * (i % 12), 0, 80, 80, true, false, 255);
    for (int i = 0; i < 1024; i++)
      blit(screen, s.xs[i], s.ys[i], *sheets.bullets, 16 * (i % 24), 0, 16, 16, true, false, 255);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_TEMPLATE(BM_RealSheets, false)->Name("BM_RealSheets/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RealSheets, true)->Name("BM_RealSheets/runs")->Unit(benchmark::kMicrosecond);

}  // namespace
