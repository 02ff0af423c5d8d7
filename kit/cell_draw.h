// The loop of a cell's draw, shared by the files that build it for different instructions;
// Spans gives the span functions of one of them.
#pragma once

#include "kit/cell_span.h"

namespace kit {

// Walks a cell's prepared spans and hands each to the Spans function that fits its kind and the
// draw's opacity. DrawCellAt and DrawWholeCellAt read the job's flags once and pick a template
// instance, so the clipping tests are not repeated for every span. The first loop can cut columns;
// the second takes spans already grouped by kind and can leave out rows but not columns.
template <class Spans, bool kFullOpacity, bool kClipped>
static inline __attribute__((always_inline)) void DrawCellWith(const CellJob& job) {
  const uint32_t* s0 = job.s0;
  const uint8_t* w0 = job.w0;
  uint32_t* d0 = job.d0;
  const size_t pitch = job.pitch;
  const int row0 = job.row0, col0 = job.col0, col1 = job.col1;
  const uint32_t a256 = job.a256;
  for (const CellSpan* span = job.first; span < job.last; span++) {
    int lo = span->col, count = span->count;
    // Columns [8, 16) of a span at column 4 with 16 pixels give hi 16, lo 8, count 8; a span
    // wholly outside ends with lo >= hi.
    if (kClipped) {
      const int hi = lo + count < col1 ? lo + count : col1;
      if (lo < col0) lo = col0;
      if (lo >= hi) continue;
      count = hi - lo;
    }
    uint32_t* d = d0 + (size_t)(span->row - row0) * pitch + (size_t)(kClipped ? lo - col0 : lo);
    // Pixels cut at the left are skipped in the source too.
    const size_t at = span->src + (size_t)(lo - span->col);
    if (span->weighed) {
      // Ready steps have full opacity multiplied in, so a fainter draw can't use them here. They
      // start at the span's uncut start, so ReadyCut is also told how many pixels were cut.
      if (kFullOpacity && !kClipped && span->blocks != kNoBlocks)
        Spans::Ready(d, job.blocks + (size_t)span->blocks * kBlockLanes, count);
      else if (kFullOpacity && span->blocks != kNoBlocks)
        Spans::ReadyCut(d, job.blocks + (size_t)span->blocks * kBlockLanes, lo - span->col, count, s0 + at, w0 + at);
      else
        Spans::template Weigh<kFullOpacity>(d, s0 + at, w0 + at, count, a256);
    } else if (kFullOpacity) {
      Spans::Copy(d, s0 + at, count);
    } else {
      Spans::Blend(d, s0 + at, count, a256);
    }
  }
}

template <class Spans>
static inline __attribute__((always_inline)) void DrawCellAt(const CellJob& job) {
  if (job.clipped) {
    if (job.a256 >= 256)
      DrawCellWith<Spans, true, true>(job);
    else
      DrawCellWith<Spans, false, true>(job);
  } else if (job.a256 >= 256) {
    DrawCellWith<Spans, true, false>(job);
  } else {
    DrawCellWith<Spans, false, false>(job);
  }
}

// A cell drawn with its columns whole, its spans by kind (see SpanDraw).
template <class Spans, bool kRowsCut>
static inline __attribute__((always_inline)) void DrawWholeCellWith(const WholeCellJob& job) {
  const SpanDraw* draw = job.program;
  const SpanDraw* const readyEnd = draw + job.ready;
  const SpanDraw* const weighedEnd = readyEnd + job.weighed;
  const SpanDraw* const end = weighedEnd + job.copies;
  const uint32_t* s0 = job.s0;
  const uint8_t* w0 = job.w0;
  uint32_t* d0 = job.d0;
  const uint32_t a256 = job.a256;
  // Offsets count from the cell's first row but d0 stands at row0: with pitch 800 and row0 2, row
  // 3 column 5 has off 2405, less 1600 is 805.
  const uint32_t skipped = kRowsCut ? job.skipped : 0;
  const unsigned row0 = (unsigned)job.row0, rows = (unsigned)(job.row1 - job.row0);
  // A row above row0 wraps to a huge unsigned number, so one comparison tests both ends.
  auto drawn = [&](const SpanDraw* d) { return !kRowsCut || (unsigned)d->row - row0 < rows; };
  // Below full opacity the ready spans are weighed with the rest, unless ready for this one.
  if (a256 >= 256 || job.faded)
    for (; draw < readyEnd; draw++)
      if (drawn(draw))
        Spans::ReadySteps(d0 + (draw->off - skipped), job.blocks + (size_t)draw->blocks * kBlockLanes, draw->count >> 3);
  if (a256 >= 256) {
    for (; draw < weighedEnd; draw++)
      if (drawn(draw))
        Spans::template Weigh<true>(d0 + (draw->off - skipped), s0 + draw->src, w0 + draw->src, draw->count, 256);
    for (; draw < end; draw++)
      if (drawn(draw)) Spans::Copy(d0 + (draw->off - skipped), s0 + draw->src, draw->count);
  } else {
    // If the ready loop was skipped, draw still stands at the program's start and this loop weighs
    // those spans too.
    for (; draw < weighedEnd; draw++)
      if (drawn(draw))
        Spans::template Weigh<false>(d0 + (draw->off - skipped), s0 + draw->src, w0 + draw->src, draw->count, a256);
    for (; draw < end; draw++)
      if (drawn(draw)) Spans::Blend(d0 + (draw->off - skipped), s0 + draw->src, draw->count, a256);
  }
}

template <class Spans>
static inline __attribute__((always_inline)) void DrawWholeCellAt(const WholeCellJob& job) {
  // Without rowsCut, skipped is ignored, so d0 must then be the cell's first pixel.
  if (job.rowsCut)
    DrawWholeCellWith<Spans, true>(job);
  else
    DrawWholeCellWith<Spans, false>(job);
}

}  // namespace kit
