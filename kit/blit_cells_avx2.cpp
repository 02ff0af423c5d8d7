// A cell's draw with AVX2; this file alone is built with it (see kit/CMakeLists.txt).
#include "kit/cell_draw.h"
#include "kit/pixel_spans_avx2.h"

namespace kit {

#if defined(__AVX2__)
namespace {

// Being in an unnamed namespace, this type gives the templates instances of their own in this
// file, so the linker cannot merge code built for AVX2 into the path that older processors take.
struct Avx2Spans {
  __attribute__((always_inline)) static void Copy(uint32_t* d, const uint32_t* s, int count) { avx2::CopySpan(d, s, count); }
  __attribute__((always_inline)) static void Blend(uint32_t* d, const uint32_t* s, int count, uint32_t a256) { avx2::BlendSpan(d, s, count, a256); }
  __attribute__((always_inline)) static void Ready(uint32_t* d, const uint16_t* lanes, int count) {
    avx2::ReadySpan(d, lanes, count);
  }
  __attribute__((always_inline)) static void ReadySteps(uint32_t* d, const uint16_t* lanes, int steps) {
    avx2::ReadySteps(d, lanes, steps);
  }
  // The lanes and skip do the work here; the pixels and weights go unused and are taken only to
  // match the SSE2 version's parameters.
  __attribute__((always_inline)) static void ReadyCut(uint32_t* d, const uint16_t* lanes, int skip, int count,
                                                      const uint32_t*, const uint8_t*) {
    avx2::ReadyCut(d, lanes, skip, count);
  }
  template <bool kFullOpacity>
  __attribute__((always_inline)) static void Weigh(uint32_t* d, const uint32_t* s, const uint8_t* w, int count, uint32_t a256) {
    avx2::WeightSpan<kFullOpacity>(d, s, w, count, a256);
  }
};

}  // namespace

void DrawCellSpansAvx2(const CellJob& job) { DrawCellAt<Avx2Spans>(job); }
void DrawWholeCellSpansAvx2(const WholeCellJob& job) { DrawWholeCellAt<Avx2Spans>(job); }
#else
// Built without AVX2, these keep both names defined for DrawCell and DrawWholeCell. They must call
// the SSE2 functions directly: going through DrawCell could lead straight back here.
void DrawCellSpansAvx2(const CellJob& job) { DrawCellSpans(job); }
void DrawWholeCellSpansAvx2(const WholeCellJob& job) { DrawWholeCellSpans(job); }
#endif

}  // namespace kit
