// One stretch of a row of an image's cell (the rectangle a sprite is cut from), built at the
// cell's first draw: copied when every pixel is opaque, else weighed pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// A weighed span of whole eight-pixel steps may also have its pixels ready for a draw at full
// opacity: per step, each channel of the image times the pixel's weight and 256 less the
// weight, as 16-bit lanes in the order the blend unpacks the screen's pixels (kBlockLanes
// lanes: image parts of pixels 0, 1, 4, 5, then of 2, 3, 6, 7, then the screen's weights in
// the same order). The screen's channel d then becomes (part + d * rest) >> 8, which is
// BlendPixel's result.
constexpr int kBlockLanes = 64;
constexpr uint32_t kNoBlocks = 0xFFFFFFFFu;

struct CellSpan {
  uint32_t src;     // its first pixel in the cell's copy of its pixels
  uint32_t blocks;  // its first step's lanes in the cell's blocks (in steps), or kNoBlocks
  uint16_t row;     // row and column in the cell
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
  const uint32_t* s0;  // the cell's first pixel in its copy
  const uint8_t* w0;   // and its weight
  const uint16_t* blocks;  // the cell's ready steps
  uint32_t* d0;
  size_t pitch;
  int row0;
  int col0, col1;
  bool clipped;  // some columns are left out
  uint32_t a256;
};

// A cell drawn with its columns whole draws its spans grouped by kind, which within a cell
// write pixels of their own, so their order makes no difference: first the weighed spans that
// have ready steps, then the other weighed ones, then the copies. Each knows where it lands
// from the cell's first pixel for one screen width.
struct SpanDraw {
  uint32_t off;     // (row * pitch + col) for the pitch the cell was last drawn on
  uint32_t src;     // as in CellSpan
  uint32_t blocks;  // as in CellSpan
  uint16_t count;
  uint16_t row;
};

// A cell drawn with its columns whole: rows [row0, row1), d0 the screen pixel of the first
// pixel of row row0.
struct WholeCellJob {
  const SpanDraw* program;
  int ready, weighed, copies;  // how many of each, in that order
  const uint32_t* s0;
  const uint8_t* w0;
  const uint16_t* blocks;
  uint32_t* d0;
  int row0, row1;
  uint32_t skipped;  // row0 * pitch, the offset d0 stands at
  bool rowsCut;      // some rows are left out
  uint32_t a256;
  bool faded;  // a256 is below full, and the ready spans are ready for it
};

// The same draw two ways, to the same pixels: with SSE2 (or one pixel at a time where there
// is none) and with AVX2, which only a processor that has it may run.
void DrawCellSpans(const CellJob& job);
void DrawCellSpansAvx2(const CellJob& job);
void DrawWholeCellSpans(const WholeCellJob& job);
void DrawWholeCellSpansAvx2(const WholeCellJob& job);

}  // namespace kit
