// Image blits that follow the rows' runs: the gaps are skipped, opaque runs copied (or
// blended at the draw's opacity) and the others blended by each pixel's weight. Images
// without runs go the plain way.
#include <algorithm>

#include "kit/core_private.h"
#include "kit/pixel_spans.h"

namespace kit {

namespace {

// What one blit needs, the clipping done: source columns [c0, c1) of rows srcRow0 on land
// from d0 on, one screen row (pitch pixels) further each row.
struct RowJob {
  const Image* img;
  const RunTable* table;
  const uint8_t* weights;
  int srcRow0, rows, c0, c1;
  uint32_t* d0;
  size_t pitch;
  uint32_t a256;
};

// Forward: column c lands on d[c - c0].
template <bool kFullOpacity>
void DrawRowsForward(const RowJob& job) {
  const Image& img = *job.img;
  const RunTable& table = *job.table;
  const int c0 = job.c0, c1 = job.c1;
  const size_t width = (size_t)img.width;
  const size_t rowPixel = (size_t)job.srcRow0 * width;
  const uint32_t* s = img.rgb.data() + rowPixel;
  uint32_t* d = job.d0 - c0;
  if (table.allOpaque) {
    for (int j = 0; j < job.rows; j++) {
      if (kFullOpacity)
        CopySpan(job.d0 + job.pitch * j, s + (size_t)j * width + c0, c1 - c0);
      else
        BlendSpan(job.d0 + job.pitch * j, s + (size_t)j * width + c0, c1 - c0, job.a256);
    }
    return;
  }
  const uint8_t* w = job.weights + rowPixel;
  // Locals, since the screen's pixels could alias the tables as far as the compiler knows.
  const Run* runs = table.runs.data();
  const uint32_t* rowStart = table.rowStart.data();
  const uint32_t* blockFirst = table.blockFirst.data();
  const size_t blocksPerRow = (size_t)table.blocksPerRow;
  const size_t pitch = job.pitch;
  const uint32_t a256 = job.a256;
  const int rows = job.rows, srcRow0 = job.srcRow0;
  size_t first = (size_t)srcRow0 * blocksPerRow + (size_t)(c0 >> kRunBlockShift);
  for (int j = 0; j < rows; j++, first += blocksPerRow) {
    const size_t at = (size_t)j * width;
    const uint32_t* sRow = s + at;
    const uint8_t* wRow = w + at;
    uint32_t* dRow = d + pitch * j;
    const Run* run = runs + blockFirst[first];
    const Run* rowEnd = runs + rowStart[srcRow0 + j + 1];
    for (; run < rowEnd && run->start < c1; run++) {
      const int lo = std::max<int>(run->start, c0);
      const int hi = std::min<int>(run->end, c1);
      if (lo >= hi) continue;
      if (!run->opaque)
        WeightSpan<kFullOpacity>(dRow + lo, sRow + lo, wRow + lo, hi - lo, a256);
      else if (kFullOpacity)
        CopySpan(dRow + lo, sRow + lo, hi - lo);
      else
        BlendSpan(dRow + lo, sRow + lo, hi - lo, a256);
    }
  }
}

// Mirrored: column c lands on d[c1 - 1 - c].
void DrawRowsMirrored(const RowJob& job) {
  const Image& img = *job.img;
  const RunTable& table = *job.table;
  const int c0 = job.c0, c1 = job.c1;
  const bool full = job.a256 >= 256;
  for (int j = 0; j < job.rows; j++) {
    const int row = job.srcRow0 + j;
    const size_t rowPixel = (size_t)row * img.width;
    const uint32_t* s = img.rgb.data() + rowPixel;
    uint32_t* d = job.d0 + job.pitch * j;
    if (table.allOpaque) {
      if (full)
        CopySpanReversed(d, s + c1 - 1, c1 - c0);
      else
        BlendSpanReversed(d, s + c1 - 1, c1 - c0, job.a256);
      continue;
    }
    const uint8_t* w = job.weights + rowPixel;
    const Run* run = table.runs.data() + table.blockFirst[(size_t)row * table.blocksPerRow + (c0 >> kRunBlockShift)];
    const Run* rowEnd = table.runs.data() + table.rowStart[row + 1];
    for (; run < rowEnd && run->start < c1; run++) {
      const int lo = std::max<int>(run->start, c0);
      const int hi = std::min<int>(run->end, c1);
      if (lo >= hi) continue;
      uint32_t* to = d + (c1 - hi);
      if (!run->opaque)
        WeightSpanReversed(to, s + hi - 1, w + hi - 1, hi - lo, job.a256);
      else if (full)
        CopySpanReversed(to, s + hi - 1, hi - lo);
      else
        BlendSpanReversed(to, s + hi - 1, hi - lo, job.a256);
    }
  }
}

// Before a blit onto a screen whose clearing is pending: one that writes every pixel of the
// screen makes the clearing needless, any other needs it done first.
void ClearUnlessCovered(Screen& dst, bool coversAll) {
  if (coversAll)
    SetClearPending(dst, false);
  else
    SettleClear(dst);
}

}  // namespace

void BlitImage(Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
               bool transparent, bool mirror, int opacity) {
  const RunTable& table = transparent ? img.keyed : img.unkeyed;
  if (!table.Ready()) {
    BlitImagePlain(dst, x, y, img, srcX, srcY, width, height, transparent, mirror, opacity);
    return;
  }
  if (NoteDraw(dst, kOpImage, (transparent ? 1 : 0) | (mirror ? 2 : 0), &img, {x, y, srcX, srcY, width, height},
               0, opacity))
    return;
  if (opacity <= 0) return;
  if (opacity > 255) opacity = 255;
  const uint8_t* weights = !table.weights.empty() ? table.weights.data() : img.alpha.data();
  // Most sprites: a cell of the picture whose columns all land on a screen already cleared.
  if (!mirror && !table.allOpaque && !dst.clearPending && x >= 0 && srcX >= 0 && srcY >= 0 && width > 0 &&
      height > 0 && width <= dst.width - x && width <= img.width - srcX && height <= img.height - srcY) {
    const int row0 = y < 0 ? (int)std::min<long long>(-(long long)y, height) : 0;
    const int row1 = (int)std::min<long long>(height, (long long)dst.height - y);
    if (row0 >= row1) return;
    CellCache& cells = transparent ? img.keyedCells : img.unkeyedCells;
    CellFound found;
    const size_t pitch = (size_t)dst.width;
    const uint32_t a256 = Scale256(opacity);
    if (cells.FindKnown(srcX, srcY, width, height, pitch, a256, &found) ||
        cells.Find(img.rgb.data(), weights, img.width, srcX, srcY, width, height, row0, row1, pitch, a256, &found)) {
      WholeCellJob cell;
      cell.program = found.program;
      cell.ready = found.ready;
      cell.weighed = found.weighed;
      cell.copies = found.copies;
      cell.s0 = found.rgb;
      cell.w0 = found.weights;
      cell.blocks = found.blocks;
      cell.d0 = &dst.pixels[(size_t)(y + row0) * pitch + (size_t)x];
      cell.row0 = row0;
      cell.row1 = row1;
      cell.skipped = (uint32_t)((size_t)row0 * pitch);
      cell.rowsCut = row0 != 0 || row1 != height;
      cell.a256 = a256;
      cell.faded = found.faded;
      DrawWholeCell(cell);
      return;
    }
  }
  BlitClip clip;
  if (!ClipBlit(dst, x, y, img, srcX, srcY, width, height, mirror, &clip)) return;
  // Whether the blit writes every pixel of the screen, which makes a pending clearing needless.
  const bool wholeScreen = dst.clearPending && opacity >= 255 && x + clip.i0 == 0 && y + clip.j0 == 0 &&
                           clip.i1 - clip.i0 == dst.width && clip.j1 - clip.j0 == dst.height;
  // A cell inside its picture goes by its spans.
  if (!mirror && !table.allOpaque && srcX >= 0 && srcY >= 0 && width <= img.width - srcX &&
      height <= img.height - srcY) {
    CellCache& cells = transparent ? img.keyedCells : img.unkeyedCells;
    CellFound found;
    if (cells.Find(img.rgb.data(), weights, img.width, srcX, srcY, width, height, clip.j0, clip.j1, (size_t)dst.width,
                   256, &found)) {
      ClearUnlessCovered(dst, wholeScreen && found.solid);
      CellJob cell;
      cell.first = found.first;
      cell.last = found.last;
      cell.blocks = found.blocks;
      cell.s0 = found.rgb;
      cell.w0 = found.weights;
      cell.d0 = &dst.pixels[(size_t)(y + clip.j0) * dst.width + (size_t)(x + clip.i0)];
      cell.pitch = (size_t)dst.width;
      cell.row0 = clip.j0;
      cell.col0 = clip.i0;
      cell.col1 = clip.i1;
      cell.clipped = clip.i0 != 0 || clip.i1 != width;
      cell.a256 = Scale256(opacity);
      DrawCell(cell);
      return;
    }
  }
  if (table.allOpaque && !mirror && opacity >= 255 && dst.clearPending && !wholeScreen)
    CoverRect(dst, x + clip.i0, x + clip.i1, y + clip.j0, y + clip.j1);
  else
    ClearUnlessCovered(dst, wholeScreen && table.allOpaque);
  RowJob job;
  job.img = &img;
  job.table = &table;
  job.weights = weights;
  job.srcRow0 = srcY + clip.j0;
  job.rows = clip.j1 - clip.j0;
  // The source columns that land on the screen, left to right in the image.
  job.c0 = (int)(mirror ? (long long)srcX + width - clip.i1 : (long long)srcX + clip.i0);
  job.c1 = job.c0 + (clip.i1 - clip.i0);
  job.d0 = &dst.pixels[(size_t)(y + clip.j0) * dst.width + (size_t)(x + clip.i0)];
  job.pitch = (size_t)dst.width;
  job.a256 = Scale256(opacity);
  if (mirror)
    DrawRowsMirrored(job);
  else if (job.a256 >= 256)
    DrawRowsForward<true>(job);
  else
    DrawRowsForward<false>(job);
}

}  // namespace kit
