// Drawing into the software screens: image blits, boxes, dots, the blend mode.
#include <algorithm>
#include <cstring>

#include "kit/core_private.h"
#include "kit/kit.h"
#include "kit/pixel_spans.h"

namespace kit {

namespace {

// Read through BlendOpacity when a public draw is called and handed on as a plain opacity. A draw
// left for later therefore keeps the opacity of its own call, whatever SetBlendMode does before
// the replay.
int blendMode = kBlendNone;
int blendParam = 255;

long long Max3(long long a, long long b, long long c) { return std::max(a, std::max(b, c)); }
long long Min3(long long a, long long b, long long c) { return std::min(a, std::min(b, c)); }

// One row of an image whose pixels are all opaque; step is +1, or -1 when mirrored.
void OpaqueRow(uint32_t* d, const uint32_t* s, int count, int step, bool transparent, uint32_t a256) {
  // Weights run to 256, which means the source replaces the destination, so nothing needs to be
  // read back from the screen here.
  if (a256 >= 256) {
    if (!transparent && step == 1) {
      std::memcpy(d, s, (size_t)count * sizeof(uint32_t));
    } else if (!transparent) {
      for (int i = 0; i < count; i++, s += step) d[i] = *s;
    } else {
      for (int i = 0; i < count; i++, s += step) {
        const uint32_t p = *s;
        // Pixel value 0, pure black, is the transparent colour; the destination keeps what it had.
        if (p) d[i] = p;
      }
    }
    return;
  }
  for (int i = 0; i < count; i++, s += step) {
    const uint32_t p = *s;
    if (transparent && !p) continue;
    d[i] = BlendPixel(p, d[i], a256);
  }
}

// One row of an image with its own alpha, combined with the blend opacity.
void AlphaRow(uint32_t* d, const uint32_t* s, const uint8_t* a, int count, int step, bool transparent,
              uint32_t a256) {
  for (int i = 0; i < count; i++, s += step, a += step) {
    const uint32_t p = *s;
    if (transparent && !p) continue;
    // Both factors are on the 256 scale, so the shift brings the product back to it: 128 and 128
    // give 64, a quarter, while 256 and 256 stay 256 and take the plain copy below.
    const uint32_t eff = (Scale256(*a) * a256) >> 8;
    if (!eff) continue;
    d[i] = eff >= 256 ? p : BlendPixel(p, d[i], eff);
  }
}

}  // namespace

int BlendOpacity() { return blendMode == kBlendAlpha ? blendParam : 255; }

bool ClipBlit(const Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
              bool mirror, BlitClip* clip) {
  if (width <= 0 || height <= 0) return false;
  // Rows j and columns i of the source rectangle that lie inside both the image and the screen;
  // a part of the rectangle outside the image is left out, the rest keeps its place.
  const long long j0 = Max3(0, -(long long)srcY, -(long long)y);
  // The casts come before the arithmetic, so extreme int coordinates cannot overflow.
  const long long j1 = Min3(height, (long long)img.height - srcY, (long long)dst.height - y);
  long long srcLo, srcHi;
  if (!mirror) {
    srcLo = -(long long)srcX;
    srcHi = (long long)img.width - srcX;
  } else {
    // Mirrored, column i reads image column srcX + width - 1 - i, and these bounds keep that
    // inside the image. With srcX 24, width 16 and an image 32 wide, srcLo is 8: column 8 reads
    // image column 31, and columns 0 to 7 would lie past the right edge.
    srcLo = (long long)srcX + width - img.width;
    srcHi = (long long)srcX + width;
  }
  const long long i0 = Max3(0, srcLo, -(long long)x);
  const long long i1 = Min3(width, srcHi, (long long)dst.width - x);
  // The ranges are half open, so equal ends mean nothing to draw; clip is then left unwritten.
  if (j0 >= j1 || i0 >= i1) return false;
  *clip = BlitClip{(int)j0, (int)j1, (int)i0, (int)i1};
  return true;
}

void BlitImagePlain(Screen& dst, int x, int y, const Image& img, int srcX, int srcY, int width, int height,
                    bool transparent, bool mirror, int opacity) {
  // The flag bits and the order of the arguments must match what Replay unpacks. The call is noted
  // before opacity and clipping are looked at, and the image is kept by pointer, not copied.
  if (NoteDraw(dst, kOpImage, (transparent ? 1 : 0) | (mirror ? 2 : 0), &img, {x, y, srcX, srcY, width, height},
               0, opacity))
    return;
  // A pending clearing has to be carried out before pixels are touched: blending reads the
  // destination, and a later clearing would wipe this draw.
  SettleClear(dst);
  if (opacity <= 0) return;
  if (opacity > 255) opacity = 255;
  BlitClip clip;
  if (!ClipBlit(dst, x, y, img, srcX, srcY, width, height, mirror, &clip)) return;
  const int count = clip.i1 - clip.i0;
  const int step = mirror ? -1 : 1;
  const uint32_t a256 = Scale256(opacity);
  const bool hasAlpha = !img.alpha.empty();
  for (long long j = clip.j0; j < clip.j1; j++) {
    const size_t srcRow = (size_t)(srcY + j) * img.width;
    // Clipping on the left skips i0 source columns, counted from the right end when mirrored: srcX
    // 24, width 16 and i0 8 start at column 31, and step -1 walks down from there.
    const long long firstCol = mirror ? (long long)srcX + width - 1 - clip.i0 : (long long)srcX + clip.i0;
    const size_t srcIndex = srcRow + (size_t)firstCol;
    uint32_t* d = &dst.pixels[(size_t)(y + j) * dst.width + (size_t)(x + clip.i0)];
    if (hasAlpha)
      AlphaRow(d, &img.rgb[srcIndex], &img.alpha[srcIndex], count, step, transparent, a256);
    else
      OpaqueRow(d, &img.rgb[srcIndex], count, step, transparent, a256);
  }
}

void FillRect(Screen& dst, int x1, int y1, int x2, int y2, uint32_t rgb, int opacity) {
  if (NoteDraw(dst, kOpFill, 0, nullptr, {x1, y1, x2, y2}, rgb, opacity)) return;
  SettleClear(dst);
  if (opacity <= 0) return;
  if (opacity > 255) opacity = 255;
  // x2 and y2 are exclusive, so they clip to the screen's width and height themselves, not to one
  // less.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, dst.width);
  y2 = std::min(y2, dst.height);
  if (x1 >= x2 || y1 >= y2) return;
  // Screen pixels are 0x00RRGGBB; a caller's top byte must not reach them.
  rgb &= 0xFFFFFFu;
  const uint32_t a256 = Scale256(opacity);
  for (int yy = y1; yy < y2; yy++) {
    uint32_t* d = &dst.pixels[(size_t)yy * dst.width];
    if (a256 >= 256) {
      std::fill(d + x1, d + x2, rgb);
    } else {
      for (int xx = x1; xx < x2; xx++) d[xx] = BlendPixel(rgb, d[xx], a256);
    }
  }
}

void DrawMask(Screen& dst, int x, int y, const uint8_t* mask, int width, int height, int pitch,
              uint32_t rgb, int opacity) {
  // The mask is kept by pointer, so a draw left for later reads its bytes at replay, not now.
  if (NoteDraw(dst, kOpMask, 0, mask, {x, y, width, height, pitch}, rgb, opacity)) return;
  SettleClear(dst);
  if (opacity <= 0 || width <= 0 || height <= 0) return;
  if (opacity > 255) opacity = 255;
  const long long j0 = std::max(0LL, -(long long)y);
  const long long j1 = std::min((long long)height, (long long)dst.height - y);
  // With x -3 and width 8, i0 is 3: mask column 3 lands on screen column 0, since both pointers
  // below are moved by i0.
  const long long i0 = std::max(0LL, -(long long)x);
  const long long i1 = std::min((long long)width, (long long)dst.width - x);
  if (j0 >= j1 || i0 >= i1) return;
  rgb &= 0xFFFFFFu;
  const uint32_t a256 = Scale256(opacity);
  const int count = (int)(i1 - i0);
  for (long long j = j0; j < j1; j++) {
    const uint8_t* m = mask + (size_t)j * pitch + i0;
    uint32_t* d = &dst.pixels[(size_t)(y + j) * dst.width + (size_t)(x + i0)];
    if (a256 >= 256)
      InkSpan(d, m, count, rgb);
    else
      InkSpanBlended(d, m, count, rgb, a256);
  }
}

}  // namespace kit

// Channels wrap rather than clamp: 256 becomes 0 and -1 becomes 255. For example, 255, 128, 0
// gives 0xFF8000.
int MakeColor(int red, int green, int blue) { return ((red & 255) << 16) | ((green & 255) << 8) | (blue & 255); }

int SetBlendMode(int mode, int param) {
  if (!kit::Running()) return -1;
  if (mode == kBlendNone) {
    kit::blendMode = kBlendNone;
    kit::blendParam = 255;
    return 0;
  }
  if (mode == kBlendAlpha) {
    kit::blendMode = kBlendAlpha;
    kit::blendParam = std::clamp(param, 0, 255);
    return 0;
  }
  // An unknown mode leaves the previous mode and opacity in force.
  return -1;
}

int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent,
                  int mirror) {
  if (!kit::Running()) return -1;
  const kit::Image* img = kit::FindImage(image);
  if (!img) return -1;
  // DrawTargetToCover hands over the screen as it is. DrawTarget would first settle the kept draws
  // and the pending clearing, and so defeat leaving them for later.
  kit::BlitImage(kit::DrawTargetToCover(), x, y, *img, srcX, srcY, width, height, transparent != 0, mirror != 0,
                 kit::BlendOpacity());
  kit::AfterDraw();
  return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
  if (!kit::Running()) return -1;
  const kit::Image* img = kit::FindImage(image);
  if (!img) return -1;
  kit::BlitImage(kit::DrawTargetToCover(), x, y, *img, 0, 0, img->width, img->height, transparent != 0, false,
                 kit::BlendOpacity());
  kit::AfterDraw();
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, int color, int filled) {
  if (!kit::Running()) return -1;
  // An empty or reversed rectangle counts as success, but is neither noted as a draw nor followed
  // by AfterDraw.
  if (x2 <= x1 || y2 <= y1) return 0;
  kit::Screen& s = kit::DrawTargetToCover();
  const int opacity = kit::BlendOpacity();
  if (filled) {
    kit::FillRect(s, x1, y1, x2, y2, (uint32_t)color, opacity);
  } else {
    // Four edges that do not overlap, so a blended outline is even.
    kit::FillRect(s, x1, y1, x2, y1 + 1, (uint32_t)color, opacity);
    // In a rectangle one row high the top edge is also the bottom one, and drawing it twice would
    // blend it twice.
    if (y2 - 1 > y1) kit::FillRect(s, x1, y2 - 1, x2, y2, (uint32_t)color, opacity);
    // The sides leave out the corner rows already drawn. From (10, 10) to (14, 13), the top and
    // bottom take four pixels each and the sides one each, in row 11.
    kit::FillRect(s, x1, y1 + 1, x1 + 1, y2 - 1, (uint32_t)color, opacity);
    if (x2 - 1 > x1) kit::FillRect(s, x2 - 1, y1 + 1, x2, y2 - 1, (uint32_t)color, opacity);
  }
  kit::AfterDraw();
  return 0;
}

int DrawDot(int x, int y, int color) {
  if (!kit::Running()) return -1;
  kit::Screen& s = kit::DrawTargetToCover();
  // A dot off the screen returns before FillRect, so it takes no place in the list of draws.
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  kit::FillRect(s, x, y, x + 1, y + 1, (uint32_t)color, kit::BlendOpacity());
  kit::AfterDraw();
  return 0;
}
