// How one pixel is blended onto the screen. The functions are local to each file that
// includes them, so a file built for wider vector instructions cannot lend its copy to others.
#pragma once

#include <cstdint>

namespace kit {

// Blend opacity to the 0..256 scale the spans use; 0 draws nothing.
static inline uint32_t Scale256(int opacity) { return (uint32_t)opacity + ((uint32_t)opacity >> 7); }

static inline uint32_t BlendPixel(uint32_t src, uint32_t dst, uint32_t a256) {
  const uint32_t inv = 256 - a256;
  const uint32_t rb = (((src & 0xFF00FFu) * a256 + (dst & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu;
  const uint32_t g = (((src & 0x00FF00u) * a256 + (dst & 0x00FF00u) * inv) >> 8) & 0x00FF00u;
  return rb | g;
}

// The weight of a pixel of alpha w at the draw's opacity (0 leaves the screen as it is).
static inline uint32_t PixelWeight(uint8_t w, uint32_t a256) { return (Scale256(w) * a256) >> 8; }

}  // namespace kit
