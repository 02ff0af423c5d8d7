// Building the runs of an image's rows, once at load.
#include "kit/image_runs.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kit/core_private.h"

namespace kit {

namespace {

constexpr int kStep = 4;  // pixels a blend takes at a time
constexpr uint8_t kGroupEmpty = 0;
constexpr uint8_t kGroupOpaque = 1;
constexpr uint8_t kGroupBlended = 2;

void BuildTable(const Image& img, bool keyed, RunTable* table) {
  *table = RunTable();
  if (img.width <= 0 || img.height <= 0 || img.width > kMaxRunWidth) return;
  const int w = img.width;
  const size_t pixels = (size_t)w * img.height;
  const bool hasAlpha = !img.alpha.empty();
  if (!hasAlpha && !keyed) {
    table->allOpaque = true;
    return;
  }
  // A pixel's weight is its alpha, but 0 for pure black where the draw leaves out the
  // transparent colour; the alpha plane serves as it is unless such a pixel has alpha.
  bool ownWeights = !hasAlpha;
  for (size_t i = 0; keyed && hasAlpha && i < pixels && !ownWeights; i++)
    ownWeights = img.rgb[i] == 0 && img.alpha[i] != 0;
  std::vector<uint8_t> own;
  if (ownWeights) {
    own.resize(pixels);
    for (size_t i = 0; i < pixels; i++)
      own[i] = (keyed && img.rgb[i] == 0) ? 0 : hasAlpha ? img.alpha[i] : (uint8_t)255;
  }
  const uint8_t* weights = ownWeights ? own.data() : img.alpha.data();
  if (std::all_of(weights, weights + pixels, [](uint8_t a) { return a == 255; })) {
    table->allOpaque = true;
    return;
  }
  table->blocksPerRow = (w + kRunBlock - 1) >> kRunBlockShift;
  table->rowStart.reserve((size_t)img.height + 1);
  table->blockFirst.reserve((size_t)table->blocksPerRow * img.height);
  // Each row in groups of four pixels: a group with no weight is skipped, one of four
  // opaque pixels is copied, any other is blended; runs are the stretches of groups alike.
  const int groups = (w + kStep - 1) / kStep;
  std::vector<uint8_t> kinds((size_t)groups);
  for (int y = 0; y < img.height; y++) {
    const uint8_t* row = weights + (size_t)y * w;
    for (int g = 0; g < groups; g++) {
      const int x0 = g * kStep;
      uint8_t kind;
      if (x0 + kStep <= w) {
        uint32_t four;
        std::memcpy(&four, row + x0, 4);
        kind = four == 0 ? kGroupEmpty : four == 0xFFFFFFFFu ? kGroupOpaque : kGroupBlended;
      } else {
        kind = std::all_of(row + x0, row + w, [](uint8_t a) { return a == 0; }) ? kGroupEmpty : kGroupBlended;
      }
      kinds[(size_t)g] = kind;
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
  table->weights = std::move(own);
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
