// Warming the caches with the pictures the last frame drew (see image_warmup.h).
#include "kit/image_warmup.h"

#include <cstddef>
#include <cstdint>

#include "kit/core_private.h"

namespace kit {

namespace {

// A frame draws a few dozen pictures; past this many, the rest are left to meet their misses.
constexpr int kMaxNoted = 256;
// Larger pictures are sprite sheets, of which a frame draws only some cells: only their
// records are fetched.
constexpr size_t kMaxWarmPixelBytes = 4096;
constexpr size_t kLine = 64;

struct Noted {
  const void* slot;
  const Image* image;
  const void* pixels;
  size_t pixelBytes;
};

Noted noted[2][kMaxNoted];
int notedCount[2] = {0, 0};
int current = 0;
// Marks the pictures noted in the current frame, so each is noted once.
uint32_t frameMark = 1;

void Fetch(const void* at, size_t bytes) {
  const char* p = (const char*)at;
  for (size_t o = 0; o < bytes; o += kLine) __builtin_prefetch(p + o);
}

}  // namespace

void NoteImageDrawn(const Image& image, const void* slot) {
  if (image.drawnMark == frameMark || notedCount[current] == kMaxNoted) return;
  image.drawnMark = frameMark;
  noted[current][notedCount[current]++] = Noted{slot, &image, image.rgb.data(), image.rgb.size() * sizeof(uint32_t)};
}

void WarmDrawnImages() {
  const int last = current;
  current = 1 - current;
  notedCount[current] = 0;
  frameMark++;
  if (frameMark == 0) frameMark = 1;  // 0 is every new picture's mark
  for (int i = 0; i < notedCount[last]; i++) {
    const Noted& n = noted[last][i];
    Fetch(n.slot, 1);
    Fetch(n.image, sizeof(Image));
    if (n.pixelBytes <= kMaxWarmPixelBytes) Fetch(n.pixels, n.pixelBytes);
  }
}

}  // namespace kit
