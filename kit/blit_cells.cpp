// A cell's draw with SSE2, and the choice between it and the AVX2 one.
#include "kit/cell_draw.h"
#include "kit/core_private.h"
#include "kit/pixel_spans.h"

namespace kit {

namespace {

// Passed as a type to the DrawCellAt and DrawWholeCellAt templates, so the span routines are fixed
// at compile time and inlined, with no call through a pointer for each span.
struct Sse2Spans {
  __attribute__((always_inline)) static void Copy(uint32_t* d, const uint32_t* s, int count) { CopySpan(d, s, count); }
  __attribute__((always_inline)) static void Blend(uint32_t* d, const uint32_t* s, int count, uint32_t a256) {
    BlendSpan(d, s, count, a256);
  }
  __attribute__((always_inline)) static void Ready(uint32_t* d, const uint16_t* lanes, int count) {
    ReadySpan(d, lanes, count);
  }
  __attribute__((always_inline)) static void ReadySteps(uint32_t* d, const uint16_t* lanes, int steps) {
    // The kit:: is needed: a bare ReadySteps would find this member first and call itself without
    // end.
    kit::ReadySteps(d, lanes, steps);
  }
  // Without masks the cut-off steps are weighed.
  __attribute__((always_inline)) static void ReadyCut(uint32_t* d, const uint16_t*, int, int count, const uint32_t* s,
                                                      const uint8_t* w) {
    WeightSpan<true>(d, s, w, count, 256);
  }
  template <bool kFullOpacity>
  __attribute__((always_inline)) static void Weigh(uint32_t* d, const uint32_t* s, const uint8_t* w, int count,
                                                   uint32_t a256) {
    WeightSpan<kFullOpacity>(d, s, w, count, a256);
  }
};

// -1 until the first draw asks the processor.
int wideSpans = -1;

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool UseWideSpans() {
  // Stores 0 or 1 over the -1, so the processor is asked once and later draws only read the
  // result.
  if (wideSpans < 0) wideSpans = ProcessorHasAvx2();
  return wideSpans != 0;
}

}  // namespace

void DrawCellSpans(const CellJob& job) { DrawCellAt<Sse2Spans>(job); }
void DrawWholeCellSpans(const WholeCellJob& job) { DrawWholeCellAt<Sse2Spans>(job); }

void DrawCell(const CellJob& job) { UseWideSpans() ? DrawCellSpansAvx2(job) : DrawCellSpans(job); }

void DrawWholeCell(const WholeCellJob& job) {
  UseWideSpans() ? DrawWholeCellSpansAvx2(job) : DrawWholeCellSpans(job);
}

// Returns the choice in force before the call, so a caller can hand it back to restore it. With
// AVX2 present and no draw made yet, SetWideSpans(false) returns true and stores 0;
// SetWideSpans(true) then returns false and stores 1.
bool SetWideSpans(bool on) {
  const bool was = wideSpans < 0 ? ProcessorHasAvx2() : wideSpans != 0;
  // Asking for wide spans on a processor without AVX2 leaves 0 here, so draws keep to SSE2.
  wideSpans = on && ProcessorHasAvx2();
  return was;
}

}  // namespace kit
