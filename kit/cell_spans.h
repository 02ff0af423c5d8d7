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
// The ready steps of all images together take at most this much memory; spans past it are
// weighed as they are drawn.
constexpr size_t kMaxReadyBytes = size_t(8) << 20;

// The spans of a cell's rows [row0, row1), and its ready steps.
struct CellFound {
  const CellSpan* first;
  const CellSpan* last;
  const uint16_t* blocks;
  bool solid;  // every pixel of the cell opaque
};

class CellCache {
 public:
  CellCache() = default;
  // A copy starts empty: the cells are found again as the copy is drawn.
  CellCache(const CellCache&) {}
  CellCache& operator=(const CellCache&) {
    Clear();
    return *this;
  }
  ~CellCache() { Clear(); }

  // The spans of rows [row0, row1) of the cell (x, y, width, height) of an image of the given
  // width whose pixels are rgb and their weights w (0 transparent, 255 opaque); false when the
  // cell is not one this cache keeps. The pointers stay good until the next call.
  bool Find(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height, int row0,
            int row1, CellFound* found);
  size_t Bytes() const {
    return spans_.size() * sizeof(CellSpan) + rowFirst_.size() * sizeof(uint32_t) + slots_.size() * sizeof(Slot) +
           blocks_.size() * sizeof(uint16_t);
  }

 private:
  struct Slot {
    uint64_t key = 0;    // 0: empty
    uint32_t rows = 0;   // where the cell's row index starts in rowFirst_
    bool solid = false;
  };
  bool Build(const uint32_t* rgb, const uint8_t* w, int imageWidth, int x, int y, int width, int height,
             uint32_t* rows, bool* solid);
  void MakeReady(const uint32_t* rgb, const uint8_t* w, int imageWidth, CellSpan* span);
  void Grow();
  void Clear();

  std::vector<Slot> slots_;
  size_t cells_ = 0;
  std::vector<CellSpan> spans_;
  std::vector<uint32_t> rowFirst_;  // per cell, per row and one past: its first span
  std::vector<uint16_t> blocks_;    // the ready steps, kBlockLanes lanes each
};

}  // namespace kit
