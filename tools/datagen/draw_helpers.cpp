// The shared drawing toolkit of the picture generators.
#include "tools/datagen/draw_helpers.h"

#include <algorithm>
#include <cmath>

// Linear and not clamped: going from 0.2 to 0.6 with t = 0.25 gives 0.3, and a t outside 0..1 runs
// on past the end colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }
double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Canvas::Canvas(int width, int height) : w(width), h(height) {
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

uint32_t* Canvas::Row(int y) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is in bytes, so the offset is applied before the cast. Flush before reading pixels
  // this way, and mark the surface dirty after writing them.
  return reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
}

void Canvas::Flush() { cairo_surface_flush(surface); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void FillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void StrokeCircle(cairo_t* cr, double x, double y, double r, Rgb c, double lineWidth, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  SetColor(cr, c, alpha);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void FillRadial(cairo_t* cr, double x, double y, double r, Rgb inner, double innerAlpha, Rgb outer,
                double outerAlpha) {
  // Both circles share the centre and the first has radius 0, so the colour at distance d is the
  // one d / r of the way from inner to outer.
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source, so only this function's reference is
  // dropped here.
  cairo_pattern_destroy(p);
}

void PolyPath(cairo_t* cr, const std::vector<double>& pts) {
  cairo_new_path(cr);
  // Testing i + 1 keeps an empty list from reading anything and skips an odd value left at the
  // end.
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    if (i == 0)
      cairo_move_to(cr, pts[i], pts[i + 1]);
    else
      cairo_line_to(cr, pts[i], pts[i + 1]);
  }
  cairo_close_path(cr);
}

void MirrorPath(cairo_t* cr, const std::vector<double>& half) {
  cairo_new_path(cr);
  size_t n = half.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0)
      cairo_move_to(cr, half[0], half[1]);
    else
      cairo_line_to(cr, half[2 * i], half[2 * i + 1]);
  }
  // Walks back up with x negated: the half (0,-5), (4,5) becomes (0,-5), (4,5), (-4,5), (0,-5).
  // The decrement inside the test ends the unsigned count at 0 without wrapping.
  for (size_t i = n; i-- > 0;) cairo_line_to(cr, -half[2 * i], half[2 * i + 1]);
  cairo_close_path(cr);
}

void FillPathOutlined(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth) {
  SetColor(cr, outline);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke is centred on the path and the fill then covers its inner half, so with an opaque
  // fill a lineWidth of 2 shows as 1 pixel outside the shape.
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

static void SelectFont(cairo_t* cr, double size, bool bold, const char* face) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* fo = cairo_font_options_create();
  // With hinting off, glyph shapes and advances scale evenly with the size. Measuring and drawing
  // both come through here, so TextWidth agrees with what DrawText draws.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb c, bool bold,
              const char* face) {
  SelectFont(cr, size, bold, face);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  SetColor(cr, c);
  cairo_show_text(cr, text.c_str());
}

void DrawTextCentredY(cairo_t* cr, const std::string& text, double x, double midY, double size, Rgb fill,
                      Rgb outline, double outlineWidth, const char* face) {
  SelectFont(cr, size, true, face);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // y_bearing is the top of the ink relative to the baseline, negative above it. With midY 50,
  // bearing -10 and height 12 the baseline is 54, so the ink runs from 44 to 56.
  double baseline = midY - (e.y_bearing + e.height / 2);
  cairo_new_path(cr);
  // Taking off the bearing puts the ink itself at x, not the pen position, which may lie a little
  // to its left.
  cairo_move_to(cr, x - e.x_bearing, baseline);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
}

double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold, const char* face) {
  SelectFont(cr, size, bold, face);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The advance counts trailing spaces, which the width of the ink would leave out.
  return e.x_advance;
}

// Shift-xor steps and odd multipliers can each be undone, so different inputs never collide here.
// Zero maps to zero.
static uint32_t Mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  // Each result feeds the next round, so the order of the arguments matters.
  uint32_t h = Mix32(a + 0x9E3779B9u);
  h = Mix32(h ^ (b + 0x85EBCA6Bu));
  return Mix32(h ^ (c + 0xC2B2AE35u));
}

// 24 bits over 2^24 gives 0 up to but not including 1, so int(Hash01(...) * 8) stays within 0..7.
double Hash01(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) & 0xFFFFFF) / double(0x1000000); }

double TileNoise(double x, double y, int period, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  double tx = x - fx, ty = y - fy;
  int ix = int(fx), iy = int(fy);
  auto lat = [&](int i, int j) {
    // The second modulo repairs negative remainders: with period 4, i = -1 gives -1, then 3, so
    // the tiling also holds left of and above zero.
    int a = ((i % period) + period) % period, b = ((j % period) + period) % period;
    return Hash01(uint32_t(a), uint32_t(b), seed);
  };
  // Smoothstep weights have zero slope at 0 and 1, so neighbouring lattice cells meet without a
  // crease.
  double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  double top = lat(ix, iy) + (lat(ix + 1, iy) - lat(ix, iy)) * sx;
  double bot = lat(ix, iy + 1) + (lat(ix + 1, iy + 1) - lat(ix, iy + 1)) * sx;
  return top + (bot - top) * sy;
}

void DrawRotatedCell(cairo_t* cr, double cellX, double cellY, double cellW, double cellH, double angleDeg,
                     const std::function<void(cairo_t*)>& design, double pivotX, double pivotY) {
  cairo_save(cr);
  // Clipped before the turn, so the limit is the upright cell and a rotated design cannot spill
  // into the next one.
  cairo_rectangle(cr, cellX, cellY, cellW, cellH);
  cairo_clip(cr);
  // A negative pivot stands for the middle of the cell on that axis.
  double px = pivotX < 0 ? cellW / 2 : pivotX;
  double py = pivotY < 0 ? cellH / 2 : pivotY;
  cairo_translate(cr, cellX + px, cellY + py);
  // Screen y grows downward, so a counter-clockwise turn on the screen is a negative cairo angle.
  cairo_rotate(cr, -angleDeg * M_PI / 180.0);
  design(cr);
  cairo_restore(cr);
}

std::vector<uint8_t> CanvasRgba(Canvas& c) {
  c.Flush();
  std::vector<uint8_t> out(size_t(c.w) * c.h * 4);
  for (int y = 0; y < c.h; ++y) {
    const uint32_t* row = c.Row(y);
    for (int x = 0; x < c.w; ++x) {
      uint32_t p = row[x];
      int a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      uint8_t* o = &out[(size_t(y) * c.w + x) * 4];
      // No colour can be recovered at alpha 0, and the divisions below would fail.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (16320 + 64)
      // / 128 = 128. The cap holds a channel that exceeds its alpha.
      o[0] = uint8_t(std::min(255, (r * 255 + a / 2) / a));
      o[1] = uint8_t(std::min(255, (g * 255 + a / 2) / a));
      o[2] = uint8_t(std::min(255, (b * 255 + a / 2) / a));
      o[3] = uint8_t(a);
    }
  }
  return out;
}

bool WriteSpritePng(Canvas& c, const std::string& path) {
  std::vector<uint8_t> px = CanvasRgba(c);
  for (size_t i = 0; i < px.size(); i += 4) {
    if (px[i + 3] < 12) {
      // Faint fringes would only show as specks; make them fully see-through.
      px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
    } else if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0) {
      // Pure black means see-through to the game's transparency test.
      px[i] = px[i + 1] = px[i + 2] = 1;
    }
  }
  return WritePngRgba(path, c.w, c.h, px);
}

static std::vector<uint8_t> OpaqueRgb(Canvas& c) {
  c.Flush();
  std::vector<uint8_t> out(size_t(c.w) * c.h * 3);
  for (int y = 0; y < c.h; ++y) {
    const uint32_t* row = c.Row(y);
    for (int x = 0; x < c.w; ++x) {
      uint32_t p = row[x];  // premultiplied: over black it is the colour as stored
      uint8_t* o = &out[(size_t(y) * c.w + x) * 3];
      o[0] = uint8_t((p >> 16) & 255);
      o[1] = uint8_t((p >> 8) & 255);
      o[2] = uint8_t(p & 255);
    }
  }
  return out;
}

bool WriteOpaquePng(Canvas& c, const std::string& path) { return WritePngRgb(path, c.w, c.h, OpaqueRgb(c)); }
bool WriteOpaqueBmp(Canvas& c, const std::string& path) { return WriteBmp24(path, c.w, c.h, OpaqueRgb(c)); }

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore but the scale does not, so a later stroke has an even width all
  // round. Both radii must be non-zero, as cairo rejects a scale it cannot invert.
  cairo_restore(cr);
}
