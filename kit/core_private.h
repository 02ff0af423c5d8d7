// Inside the shared part of the kit: what its own files (core, draw, images, text, files)
// offer each other. The platform parts use internal.h only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/cell_spans.h"
#include "kit/image_runs.h"
#include "kit/pixel_blend.h"
#include "kit/internal.h"

namespace kit {

// An image, converted at load to the screen's 0x00RRGGBB; alpha is kept beside it only for
// images that have pixels that are not fully opaque.
struct Image {
  int width = 0;
  int height = 0;
  mutable uint32_t drawnMark = 0;  // see image_warmup.h
  std::vector<uint32_t> rgb;
  std::vector<uint8_t> alpha;  // empty when every pixel is opaque
  RunTable keyed;              // runs for draws that leave out the transparent colour
  RunTable unkeyed;            // runs for draws that keep it
  // The spans of its cells, built as they are first drawn (drawing reads the image as const).
  mutable CellCache keyedCells;
  mutable CellCache unkeyedCells;
};

// The piece of a picture at (x, y), which lies inside it.
Image CutPiece(const Image& whole, int x, int y, int width, int height);

// The image behind a handle, or nullptr for -1, deleted and unknown handles.
const Image* FindImage(int handle);
void FreeAllImages();
void FreeAllFonts();
// Lines of text drawn whole from their kept mask (on), or glyph by glyph; both give the same
// pixels. Returns the previous setting.
bool SetTextLines(bool on);

// The drawing primitives, clipped to the screen; opacity 0..255.
// BlitImage follows the image's runs where it has them; BlitImagePlain treats every pixel on
// its own and gives the same pixels (the reference the runs are checked against).
void BlitImage(Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
               bool transparent, bool mirror, int opacity);
void BlitImagePlain(Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
                    bool transparent, bool mirror, int opacity);

// A cell's draw through its spans, with AVX2 where the processor has it. SetWideSpans(false)
// keeps to SSE2 (for comparing the two) and returns whether AVX2 was in use.
void DrawCell(const CellJob& job);
void DrawWholeCell(const WholeCellJob& job);
bool SetWideSpans(bool on);

// The part of a blit that lands on the screen: rows j0..j1 and columns i0..i1 of the source
// rectangle; false when nothing does.
struct BlitClip {
  int j0, j1, i0, i1;
};
bool ClipBlit(const Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
              bool mirror, BlitClip* clip);
void FillRect(Screen& dst, int x1, int y1, int x2, int y2, uint32_t rgb, int opacity);
// A coverage mask (one byte per pixel, nonzero = ink) in one colour.
void DrawMask(Screen& dst, int x, int y, const uint8_t* mask, int width, int height, int pitch,
              uint32_t rgb, int opacity);

// Notes a draw on the screen's list of draws since its clearing (see ScreenOps); true when
// the draw is left for later (see Screen::deferred), and the caller then draws nothing. A draw
// past the list's end settles the ones before it, and the rest of the frame is drawn at once.
inline bool NoteDraw(Screen& dst, DrawOpKind kind, int32_t flags, const void* source,
                     std::initializer_list<int32_t> args, uint32_t rgb, int opacity) {
  if (dst.replaying) return false;
  dst.ops.Counted();
  if (!dst.ops.Recording()) return false;
  if (dst.deferred && dst.ops.Full()) {
    SettleDraws(dst);
    dst.ops.Forget();
    return false;
  }
  DrawOp op;
  op.kind = kind;
  op.flags = flags;
  op.source = source;
  int32_t* to = op.args;
  for (int32_t a : args) *to++ = a;
  op.rgb = rgb;
  op.opacity = opacity;
  op.sources = DrawSourcesVersion();
  dst.ops.Add(op);
  return dst.deferred;
}

// A clearing of the screen: its draws from here on are left for later where the last frame
// drawn on it had few enough to keep, else only counted and drawn at once.
void ClearScreen(Screen& screen);

// The name of the folder in base that is called name in any letter case ("" when none); the
// exact spelling wins, else the first in byte order.
std::string FindFolderIgnoringCase(const std::string& base, const char* name);

// Forgets what OpenGameFile learnt about the working directory's folders (at every start).
void ForgetGameFolders();

// After a public drawing operation: shows the visible screen when it was the target.
void AfterDraw();

}  // namespace kit
