// Building the runs of an image's rows, once at load.
#include "kit/image_runs.h"

#include <algorithm>
#include <new>

#include "kit/core_private.h"

namespace kit {

namespace {

constexpr int kStep = 4;  // pixels a blend takes at a time
constexpr uint8_t kGroupEmpty = 0;
constexpr uint8_t kGroupOpaque = 1;
constexpr uint8_t kGroupBlended = 2;

// A pixel's weight in a draw: its alpha, but 0 for pure black when the draw leaves out the
// transparent colour.
uint8_t Weight(const Image& img, size_t i, bool keyed) {
  if (keyed && img.rgb[i] == 0) return 0;
  return img.alpha.empty() ? 255 : img.alpha[i];
}

void BuildTable(const Image& img, bool keyed, RunTable* table) {
  *table = RunTable();
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxRunWidth) return;
  const size_t pixels = (size_t)img.width * img.height;
  std::vector<uint8_t> weights(pixels);
  bool allOpaque = true;
  bool sameAsAlpha = !img.alpha.empty();
  for (size_t i = 0; i < pixels; i++) {
    weights[i] = Weight(img, i, keyed);
    allOpaque = allOpaque && weights[i] == 255;
    sameAsAlpha = sameAsAlpha && weights[i] == img.alpha[i];
  }
  if (allOpaque) {
    table->allOpaque = true;
    return;
  }
  const int w = img.width;
  table->blocksPerRow = (w + kRunBlock - 1) >> kRunBlockShift;
  table->rowStart.reserve((size_t)img.height + 1);
  table->blockFirst.reserve((size_t)table->blocksPerRow * img.height);
  // Each row in groups of four pixels: a group with no weight is skipped, one of four
  // opaque pixels is copied, any other is blended; runs are the stretches of groups alike.
  const int groups = (w + kStep - 1) / kStep;
  std::vector<uint8_t> kinds((size_t)groups);
  for (int y = 0; y < img.height; y++) {
    const uint8_t* row = &weights[(size_t)y * w];
    for (int g = 0; g < groups; g++) {
      const int x0 = g * kStep, x1 = std::min(w, x0 + kStep);
      const bool empty = std::all_of(row + x0, row + x1, [](uint8_t a) { return a == 0; });
      const bool full = x1 - x0 == kStep && std::all_of(row + x0, row + x1, [](uint8_t a) { return a == 255; });
      kinds[(size_t)g] = empty ? kGroupEmpty : full ? kGroupOpaque : kGroupBlended;
    }
    const size_t first = table->runs.size();
    table->rowStart.push_back((uint32_t)first);
    for (int g = 0; g < groups;) {
      const uint8_t kind = kinds[(size_t)g];
      int next = g + 1;
      while (next < groups && kinds[(size_t)next] == kind) next++;
      if (kind != kGroupEmpty)
        table->runs.push_back(
            Run{(uint16_t)(g * kStep), (uint16_t)std::min(w, next * kStep), (uint8_t)(kind == kGroupOpaque)});
      g = next;
    }
    size_t r = first;
    for (int b = 0; b < table->blocksPerRow; b++) {
      while (r < table->runs.size() && table->runs[r].end <= b * kRunBlock) r++;
      table->blockFirst.push_back((uint32_t)r);
    }
  }
  table->rowStart.push_back((uint32_t)table->runs.size());
  if (!sameAsAlpha) table->weights = std::move(weights);
}

}  // namespace

void BuildRuns(Image& image) {
  // Runs only make drawing faster: without the memory for them the image is drawn the plain way.
  try {
    BuildTable(image, true, &image.keyed);
    BuildTable(image, false, &image.unkeyed);
  } catch (const std::bad_alloc&) {
    image.keyed = RunTable();
    image.unkeyed = RunTable();
  }
}

}  // namespace kit
