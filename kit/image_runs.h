// Each row of an image described at load as runs: the gaps between runs are transparent and
// skipped, an opaque run is copied (or blended at the draw's opacity) and a run that holds
// partly transparent pixels is blended by each pixel's alpha, four pixels at a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

struct Image;

// Source columns [start, end) of one row. A blended run's ends are moved out to multiples of
// four where the row allows, taking in transparent pixels, whose weight 0 leaves the screen
// as it is; so most blends have no odd pixels at their ends.
struct Run {
  uint16_t start;
  uint16_t end;
  uint8_t opaque;  // 1: every pixel fully opaque; 0: blended by weight
};

// A picture wider than this is drawn the plain way.
constexpr int kMaxRunWidth = 65535;
// A blit that starts mid-row finds its first run through an index of every block of this
// many columns.
constexpr int kRunBlockShift = 4;
constexpr int kRunBlock = 1 << kRunBlockShift;

// The runs of every row for one way of drawing (with or without the transparent colour).
struct RunTable {
  bool allOpaque = false;             // every pixel opaque: rows are copied whole, no runs kept
  std::vector<Run> runs;              // row after row
  std::vector<uint32_t> rowStart;     // per row, and one past the last: its first run
  std::vector<uint32_t> blockFirst;   // per row and block: the first run that ends past the block's start
  std::vector<uint8_t> weights;       // per pixel, when it differs from the image's alpha (black left out)
  int blocksPerRow = 0;
  bool Ready() const { return allOpaque || !rowStart.empty(); }
  size_t Bytes() const {
    return runs.size() * sizeof(Run) + (rowStart.size() + blockFirst.size()) * sizeof(uint32_t) + weights.size();
  }
};

// Fills image.keyed (draws that leave out pure black) and image.unkeyed from its pixels.
void BuildRuns(Image& image);

}  // namespace kit
