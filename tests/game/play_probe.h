// Shared by the stage-play tests: a running headless kit, and pictures whose every pixel
// names its own position in the picture, so a screen pixel tells what was drawn there.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/test_env.h"

// A pixel of a coded picture: a marker bit (so never black, never transparent), a 2-bit tag
// naming the picture, y in 11 bits and x in 10 bits.
uint32_t CodedColor(int tag, int x, int y);

struct Probe {
  bool coded = false;  // false: the pixel is not an opaque pixel of a coded picture
  int tag = -1;
  int x = -1;
  int y = -1;
};
Probe DecodePixel(uint32_t pixel);

// Writes a w x h coded picture as a 24-bit BMP file and loads it; returns the image handle.
int LoadCodedImage(const std::string& path, int w, int h, int tag);
// Writes the coded picture only (for LoadTiledImage).
void WriteCodedBmp(const std::string& path, int w, int h, int tag);
// Writes and loads a w x h picture that is all black, the transparent colour.
int LoadBlackImage(const std::string& path, int w, int h);

// GameTest with the kit started in a 240x320 window, the draw target the visible screen.
class PlayTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // What the draw target shows at (x, y).
  Probe At(int x, int y) const;
  uint32_t PixelAt(int x, int y) const;
  // Fills the draw target black.
  void Clear() const;
  // Number of non-black pixels of the draw target in [x1,x2) x [y1,y2).
  int Lit(int x1, int y1, int x2, int y2) const;
  // Fills the draw target white; Unwhite counts the pixels of the whole screen that are not.
  void FillWhite() const;
  int Unwhite() const;
};

// True when pixel is source drawn at opacity 128 over black (each channel about half).
bool IsHalfOf(uint32_t pixel, uint32_t source);

// Gives every sound slot its own handle, 100 + slot, so that a play call tells which it was.
void NumberSoundHandles();
// Plays of the sound of the given slot among the recorded kit calls.
int SoundPlays(int slot);
