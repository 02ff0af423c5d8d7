// chara_.png (both ships in five banks, the shadow, the jet flame, the bomb icon) and
// zanki.png (the lives icon); the shadow and the lives icon serve both ships. The ships are built from a few flat parts at different
// heights; a bank rolls them about the ship's long axis, so the canopy and fins lean
// into the turn and the wings narrow.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(22, 20, 40);

struct Roll {
  double c, s;
  // Screen x of a point of the right half (x >= 0) or its mirror, at height z.
  double X(double x, double z) const { return 16 + x * c + z * s; }
};

// A flat part at height z, given by its right half, mirrored about the ship's axis.
void Part(cairo_t* cr, const Roll& r, const std::vector<double>& half, double z, Rgb left, Rgb right,
          double outline = 1.0) {
  // Each side is its own polygon, so the two halves can take different light.
  for (int side = 0; side < 2; ++side) {
    cairo_new_path(cr);
    double sx = side == 0 ? 1 : -1;
    for (size_t i = 0; i + 1 < half.size(); i += 2) {
      double x = r.X(sx * half[i], z), y = half[i + 1];
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // close along the axis
    cairo_line_to(cr, r.X(0, z), half[half.size() - 1]);
    cairo_line_to(cr, r.X(0, z), half[1]);
    cairo_close_path(cr);
    if (outline > 0) {
      SetColor(cr, kOutline);
      cairo_set_line_width(cr, outline);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    SetColor(cr, side == 0 ? right : left);
    cairo_fill(cr);
  }
}

// A vertical fin standing at x from y0 to y1, height h (top edge from y0 + lead to y1).
void Fin(cairo_t* cr, const Roll& r, double x, double y0, double y1, double lead, double h, Rgb fill) {
  cairo_new_path(cr);
  cairo_move_to(cr, r.X(x, 0), y0);
  cairo_line_to(cr, r.X(x, h), y0 + lead);
  cairo_line_to(cr, r.X(x, h), y1);
  cairo_line_to(cr, r.X(x, 0), y1);
  cairo_close_path(cr);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
}

void Canopy(cairo_t* cr, const Roll& r, double cy, double rx, double ry, double z, Rgb glass) {
  double cx = r.X(0, z);
  Ellipse(cr, cx, cy, rx, ry);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgb(g, 0, Lighter(glass, 0.6).r, Lighter(glass, 0.6).g, Lighter(glass, 0.6).b);
  cairo_pattern_add_color_stop_rgb(g, 1, Darker(glass, 0.45).r, Darker(glass, 0.45).g, Darker(glass, 0.45).b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  FillCircle(cr, cx - rx * 0.3, cy - ry * 0.45, std::min(rx, ry) * 0.35, Col(250, 255, 255));
}

// Light on the two wings: the raised wing catches more of it.
void WingLight(Rgb base, int bank, Rgb* left, Rgb* right) {
  double t = 0.14 * bank;
  *left = t > 0 ? Lighter(base, t) : Darker(base, -t);
  *right = t > 0 ? Darker(base, t) : Lighter(base, -t);
}

void DrawShip0(cairo_t* cr, int bank) {
  // Interceptor: slim white fuselage, swept blue delta, twin fins.
  Roll r{std::cos(bank * 0.36), std::sin(bank * 0.36)};
  Rgb wl, wr;
  WingLight(Col(56, 110, 220), bank, &wl, &wr);
  Part(cr, r, {0, 24, 2.5, 22.5, 8, 27.5, 8, 29.5, 2.5, 29}, 0.3, wl, wr);                   // tailplanes
  Part(cr, r, {0, 9, 2.5, 10, 14, 21.5, 14, 24.5, 3, 23.5, 0, 23.5}, 0, wl, wr);             // main wing
  Part(cr, r, {0, 18.5, 6, 20.5, 12.5, 22.5, 12.5, 23.5, 3, 23}, 0.1, Col(236, 240, 250),
       Col(236, 240, 250), 0);                                                              // wing stripe
  Rgb bl, br;
  WingLight(Col(226, 232, 244), bank, &bl, &br);
  Part(cr, r, {0, 1, 1.6, 4.5, 3, 10, 3.4, 19, 3, 27, 1.6, 29, 0, 29}, 1.2, bl, br);         // fuselage
  Part(cr, r, {0, 26, 1.8, 26.5, 1.6, 29.5, 0, 29.5}, 1.3, Col(90, 90, 110), Col(90, 90, 110), 0.8);  // nozzle
  FillCircle(cr, r.X(0, 1.5), 2.5, 0.8, Col(250, 80, 60));                                 // nose light
  Fin(cr, r, 3.2, 20, 28, 4, 4.5, Col(40, 80, 190));
  Fin(cr, r, -3.2, 20, 28, 4, 4.5, Col(40, 80, 190));
  Canopy(cr, r, 15.5, 1.9, 3.6, 2.6, Col(60, 200, 240));
}

void DrawShip1(cairo_t* cr, int bank) {
  // Striker: heavy red fuselage, forward-swept wings, canards, weapon pods.
  Roll r{std::cos(bank * 0.36), std::sin(bank * 0.36)};
  Rgb wl, wr;
  WingLight(Col(206, 60, 40), bank, &wl, &wr);
  Part(cr, r, {0, 17, 4, 18, 14.5, 11, 15.5, 15, 5, 26, 0, 26}, 0, wl, wr);                 // forward-swept wing
  Part(cr, r, {0, 15, 10, 13.5, 14.5, 11, 15, 12.5, 0, 17}, 0.1, Col(250, 200, 60),
       Col(250, 200, 60), 0);                                                               // leading-edge stripe
  Part(cr, r, {0, 7, 3, 7.5, 7.5, 6.5, 7.5, 9, 3, 10.5, 0, 10.5}, 0.6, wl, wr);              // canards
  Rgb pl, pr;
  WingLight(Col(120, 120, 130), bank, &pl, &pr);
  Part(cr, r, {5.5, 12, 7.5, 11, 8.5, 12, 8.5, 24, 5.5, 24}, 0.4, pl, pr, 0.9);              // pods
  Rgb bl, br;
  WingLight(Col(232, 92, 56), bank, &bl, &br);
  Part(cr, r, {0, 2, 2.5, 5, 4.2, 11, 4.6, 22, 4, 27, 2.4, 29, 0, 29}, 1.2, bl, br);          // fuselage
  Part(cr, r, {0, 20, 3.2, 20.5, 3.2, 23, 0, 23.5}, 1.3, Col(250, 200, 60), Col(250, 200, 60), 0);  // band
  Part(cr, r, {0, 26, 2.2, 26.5, 2, 29.8, 0, 29.8}, 1.3, Col(90, 86, 96), Col(90, 86, 96), 0.8);    // nozzle
  Fin(cr, r, 0, 21, 28.5, 3, 5, Col(160, 40, 30));
  Canopy(cr, r, 15.5, 2.4, 3.4, 2.6, Col(250, 180, 60));
}

void DrawFlame(cairo_t* cr, int frame) {
  static const double kLen[3] = {10.5, 13.5, 12};
  static const double kWide[3] = {3.4, 3.0, 3.8};
  double len = kLen[frame], wide = kWide[frame];
  auto tongue = [&](double l, double w, Rgb c, double a) {
    cairo_new_path(cr);
    cairo_move_to(cr, 8 - w, 2);
    cairo_curve_to(cr, 8 - w, 2 + l * 0.5, 8 - w * 0.2, 2 + l * 0.9, 8, 2 + l);
    cairo_curve_to(cr, 8 + w * 0.2, 2 + l * 0.9, 8 + w, 2 + l * 0.5, 8 + w, 2);
    cairo_close_path(cr);
    SetColor(cr, c, a);
    cairo_fill(cr);
  };
  tongue(len + 1, wide + 1.2, Col(255, 80, 30), 0.55);
  tongue(len, wide, Col(255, 140, 40), 1);
  tongue(len * 0.7, wide * 0.6, Col(255, 230, 110), 1);
  tongue(len * 0.35, wide * 0.35, Col(255, 255, 235), 1);
}

// Starts a new path: an outline that either ship could cast, in its 32x32 box pointing up.
// The Kestrel's wing sweeps back and the Warhawk's forward, so the wing here is straight and
// covers the span where both carry theirs; the fuselage and the small tail are common.
void CommonShipPath(cairo_t* cr) {
  const std::vector<double> half = {0, 1.5, 2.2, 5, 3.4, 10.5, 13, 13, 15, 15, 15, 21, 13, 22.5,
                                    4, 22.5, 3.6, 25, 8, 27, 8, 29.5, 0, 29.5};
  Roll r{1, 0};
  cairo_new_path(cr);
  for (size_t i = 0; i + 1 < half.size(); i += 2)
    (i == 0 ? cairo_move_to : cairo_line_to)(cr, r.X(half[i], 0), half[i + 1]);
  for (size_t i = half.size(); i >= 2; i -= 2) cairo_line_to(cr, r.X(-half[i - 2], 0), half[i - 1]);
  cairo_close_path(cr);
}

// The shadow at (x0, y0) of the sheet: the common outline, dark, its edge softened as a
// shadow on the ground is, so that neither ship's own wing shape is expected in it.
void DrawShadow(Canvas& sheet, int x0, int y0) {
  Canvas shape(32, 32);
  CommonShipPath(shape.cr);
  SetColor(shape.cr, Col(255, 255, 255));
  cairo_fill(shape.cr);
  shape.Flush();
  std::vector<double> a(32 * 32), b(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) a[y * 32 + x] = (shape.Row(y)[x] >> 24) / 255.0;
  for (int pass = 0; pass < 2; ++pass) {  // two 3x3 box passes: a soft edge about a pixel wide
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < 32 && sy < 32) sum += a[sy * 32 + sx];
          }
        b[y * 32 + x] = sum / 9.0;
      }
    a.swap(b);
  }
  const Rgb dark = Col(16, 18, 28);
  sheet.Flush();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int alpha = int(std::lround(255 * 0.9 * a[y * 32 + x]));
      auto ch = [&](double v) { return uint32_t(std::lround(v * alpha)); };
      sheet.Row(y0 + y)[x0 + x] = uint32_t(alpha) << 24 | ch(dark.r) << 16 | ch(dark.g) << 8 | ch(dark.b);
    }
  cairo_surface_mark_dirty(sheet.surface);
}

// The lives icon: a roundel with the common outline in white, so that it stands for either
// ship: neither ship's blue nor its red, but a gunmetal field with a gold rim.
void DrawLivesIcon(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(12, 11, 2, 16, 16, 14);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.34, 0.36, 0.40);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.11, 0.12, 0.15);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Col(250, 206, 80));
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  StrokeCircle(cr, 16, 16, 15.2, kOutline, 0.8);
  cairo_save(cr);
  cairo_translate(cr, 16, 16.5);
  cairo_scale(cr, 0.72, 0.72);
  cairo_translate(cr, -16, -15.5);
  CommonShipPath(cr);
  cairo_restore(cr);
  FillPathOutlined(cr, Col(246, 248, 255), kOutline, 1.0);
}

void DrawBombIcon(cairo_t* cr) {
  // A fat bomb, nose down-right, with a lit fuse spark.
  cairo_save(cr);
  cairo_translate(cr, 16, 17);
  cairo_rotate(cr, -0.6);
  // fins
  PolyPath(cr, {-12, -5, -6, -2, -6, 2, -12, 5});
  FillPathOutlined(cr, Col(150, 150, 160), kOutline, 1.2);
  cairo_save(cr);
  cairo_scale(cr, 10, 6.5);
  cairo_new_path(cr);
  cairo_arc(cr, 0.1, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -6, 0, 6);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.45, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.78, 0.16, 0.14);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.40, 0.06, 0.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_rectangle(cr, -3, -6.3, 2, 12.6);
  SetColor(cr, Col(250, 210, 70));
  cairo_fill(cr);
  FillCircle(cr, 4, -2.8, 1.6, Col(255, 220, 220));
  cairo_restore(cr);
  // fuse spark at the tail
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3;
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 7);
    cairo_line_to(cr, 6 + std::cos(a) * 3.5, 7 + std::sin(a) * 3.5);
    SetColor(cr, Col(255, 230, 90));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  FillCircle(cr, 6, 7, 1.3, Col(255, 255, 240));
}

}  // namespace

void DrawPlayerShip(cairo_t* cr, int ship, int bank) {
  if (ship == 0)
    DrawShip0(cr, bank);
  else
    DrawShip1(cr, bank);
}

void DrawJetFlame(cairo_t* cr, int frame) { DrawFlame(cr, frame % 3); }

bool GenerateShipPictures(const std::string& outDir) {
  Canvas sheet(160, 224);
  cairo_t* cr = sheet.cr;
  for (int ship = 0; ship < 2; ++ship)
    for (int f = 0; f < 5; ++f) {
      cairo_save(cr);
      cairo_rectangle(cr, 32 * f, 128 * ship, 32, 32);
      cairo_clip(cr);
      cairo_translate(cr, 32 * f, 128 * ship);
      DrawPlayerShip(cr, ship, f - 2);
      cairo_restore(cr);
    }
  for (int f = 0; f < 3; ++f) {
    cairo_save(cr);
    cairo_rectangle(cr, 16 * f, 64, 16, 16);
    cairo_clip(cr);
    cairo_translate(cr, 16 * f, 64);
    DrawJetFlame(cr, f);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 0, 192);
  DrawBombIcon(cr);
  cairo_restore(cr);
  DrawShadow(sheet, 0, 32);
  bool ok = WriteSpritePng(sheet, outDir + "/chara_.png");

  Canvas lives(32, 32);
  DrawLivesIcon(lives.cr);
  ok = WriteSpritePng(lives, outDir + "/zanki.png") && ok;
  return ok;
}
