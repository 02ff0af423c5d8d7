// The spans of each cell of an image that is drawn whole (not cut off at the screen's sides
// nor mirrored): found by the cell's place and size, built at its first draw. A sprite's
// draw then walks its spans with no run lookups and no clamping; a stretch of transparent or
// opaque pixels too short to be worth a span of its own is weighed with its neighbours,
// which gives the same pixels (weight 0 leaves the screen as it is, 255 takes the image's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/cell_span.h"

namespace kit {

// A cell wider than this, or any cell once an image has this many, is drawn by its runs.
constexpr int kMaxCellWidth = 256;
constexpr size_t kMaxCells = 4096;
constexpr size_t kMaxCellSpans = size_t(1) << 16;

class CellCache {
 public:
  // The spans of rows [row0, row1) of the cell (x, y, width, height) of an image of the given
  // width whose pixel weights are w (0 transparent, 255 opaque); false when the cell is not
  // one this cache keeps. The pointers stay good until the next call.
  bool Find(const uint8_t* w, int imageWidth, int x, int y, int width, int height, int row0, int row1,
            const CellSpan** first, const CellSpan** last);
  size_t Bytes() const {
    return spans_.size() * sizeof(CellSpan) + rowFirst_.size() * sizeof(uint32_t) + slots_.size() * sizeof(Slot);
  }

 private:
  struct Slot {
    uint64_t key = 0;    // 0: empty
    uint32_t rows = 0;   // where the cell's row index starts in rowFirst_
  };
  bool Build(const uint8_t* w, int imageWidth, int x, int y, int width, int height, uint32_t* rows);
  void Grow();

  std::vector<Slot> slots_;
  size_t cells_ = 0;
  std::vector<CellSpan> spans_;
  std::vector<uint32_t> rowFirst_;  // per cell, per row and one past: its first span
};

}  // namespace kit
