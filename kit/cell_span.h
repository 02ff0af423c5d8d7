// One stretch of a row of an image's cell (the rectangle a sprite is cut from), built at the
// cell's first draw: copied when every pixel is opaque, else weighed pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

struct CellSpan {
  uint32_t src;    // its first pixel, counted from the cell's first pixel in the image
  uint16_t row;    // row and column in the cell
  uint16_t col;
  uint16_t count;
  uint8_t weighed;  // 1: blended by each pixel's weight; 0: every pixel opaque
  uint8_t unused;
};

// One draw of a cell, clipped to its rows from row0 on (spans [first, last)) and its columns
// [col0, col1); d0 is the screen pixel of row row0, column col0.
struct CellJob {
  const CellSpan* first;
  const CellSpan* last;
  const uint32_t* s0;  // the cell's first pixel in the image
  const uint8_t* w0;   // and its weight
  uint32_t* d0;
  size_t pitch;
  int row0;
  int col0, col1;
  bool clipped;  // some columns are left out
  uint32_t a256;
};

// The same draw two ways, to the same pixels: with SSE2 (or one pixel at a time where there
// is none) and with AVX2, which only a processor that has it may run.
void DrawCellSpans(const CellJob& job);
void DrawCellSpansAvx2(const CellJob& job);

}  // namespace kit
