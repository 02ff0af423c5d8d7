#include "tests/game/play_probe.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

uint32_t CodedColor(int tag, int x, int y) {
  return (1u << 23) | ((uint32_t)(tag & 3) << 21) | ((uint32_t)(y & 0x7FF) << 10) |
         (uint32_t)(x & 0x3FF);
}

Probe DecodePixel(uint32_t pixel) {
  Probe p;
  if ((pixel & (1u << 23)) == 0) return p;
  p.coded = true;
  p.tag = (int)((pixel >> 21) & 3);
  p.y = (int)((pixel >> 10) & 0x7FF);
  p.x = (int)(pixel & 0x3FF);
  return p;
}

static void WriteBmp(const std::string& path, int w, int h, int tag, bool black) {
  int rowBytes = (w * 3 + 3) & ~3;
  int dataSize = rowBytes * h;
  std::vector<unsigned char> file(54 + dataSize, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; i++) file[at + i] = (unsigned char)(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  file[26] = 1;
  file[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < h; y++) {
    unsigned char* row = &file[54 + (h - 1 - y) * rowBytes];
    for (int x = 0; x < w; x++) {
      uint32_t c = black ? 0 : CodedColor(tag, x, y);
      row[3 * x] = (unsigned char)(c & 0xFF);
      row[3 * x + 1] = (unsigned char)((c >> 8) & 0xFF);
      row[3 * x + 2] = (unsigned char)((c >> 16) & 0xFF);
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
}

void WriteCodedBmp(const std::string& path, int w, int h, int tag) {
  WriteBmp(path, w, h, tag, false);
}

int LoadBlackImage(const std::string& path, int w, int h) {
  WriteBmp(path, w, h, 0, true);
  return LoadImageFile(path.c_str(), 0);
}

int LoadCodedImage(const std::string& path, int w, int h, int tag) {
  WriteCodedBmp(path, w, h, tag);
  return LoadImageFile(path.c_str(), 0);
}

bool IsHalfOf(uint32_t pixel, uint32_t source) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int got = (int)((pixel >> shift) & 0xFF);
    int want = (int)(((source >> shift) & 0xFF) * 128 / 255);
    if (got < want - 2 || got > want + 2) return false;
  }
  return true;
}

void PlayTest::SetUp() {
  GameTest::SetUp();
  ChangeWindowMode(1);
  SetScreenMode(240, 320, 32, 60);
  ASSERT_EQ(StartKit(), 0);
  Clear();
}

void PlayTest::TearDown() {
  EndKit();
  GameTest::TearDown();
}

uint32_t PlayTest::PixelAt(int x, int y) const { return TestGetPixel(TestDrawTarget(), x, y); }

Probe PlayTest::At(int x, int y) const { return DecodePixel(PixelAt(x, y)); }

void PlayTest::Clear() const {
  SetBlendMode(0, 255);
  DrawRect(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
}

int PlayTest::Lit(int x1, int y1, int x2, int y2) const {
  return TestCountLitPixels(TestDrawTarget(), x1, y1, x2, y2);
}

void PlayTest::FillWhite() const {
  SetBlendMode(0, 255);
  DrawRect(0, 0, 640, 480, MakeColor(255, 255, 255), 1);
}

int PlayTest::Unwhite() const {
  int n = 0;
  for (int y = 0; y < TestScreenHeight(); y++)
    for (int x = 0; x < TestScreenWidth(); x++) n += PixelAt(x, y) != 0xFFFFFFu;
  return n;
}

void NumberSoundHandles() {
  for (int k = 0; k < kSoundCount; k++) soundHandles[k] = 100 + k;
}

int SoundPlays(int slot) {
  int n = 0;
  for (const KitCall& c : TestCallsOf("PlaySoundHandle")) n += c.handle == soundHandles[slot];
  return n;
}
