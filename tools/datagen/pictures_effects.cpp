// bakuhatsu.png (the big explosion), bomb.png (the bomb's blast), ITEM02.png (weapon
// items, missiles and missile smoke).
#include <cmath>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(24, 20, 34);

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Fire colour from heat 1 (white) to 0 (dark red).
Rgb Heat(double h) {
  h = Clamp01(h);
  if (h > 0.75) return Mix(Col(255, 230, 120), Col(255, 255, 240), (h - 0.75) / 0.25);
  if (h > 0.45) return Mix(Col(255, 130, 30), Col(255, 230, 120), (h - 0.45) / 0.3);
  if (h > 0.2) return Mix(Col(190, 50, 20), Col(255, 130, 30), (h - 0.2) / 0.25);
  return Mix(Col(70, 40, 36), Col(190, 50, 20), h / 0.2);
}

// One explosion frame around (cx, cy); t runs 0..1 over the animation, scale in pixels.
void Blast(cairo_t* cr, double cx, double cy, double t, double scale, uint32_t seed, int blobs) {
  double grow = std::sqrt(Clamp01(t * 1.6));
  double heat = 1.0 - t * 1.35;
  double fade = t < 0.55 ? 1.0 : Clamp01(1 - (t - 0.55) / 0.45);
  // smoke first, so the fire lies over it; it drifts up and spreads
  if (t > 0.25) {
    for (int i = 0; i < blobs; ++i) {
      double a = Hash01(seed, i, 1) * 2 * M_PI, d = (0.3 + 0.7 * Hash01(seed, i, 2)) * scale * 0.7 * grow;
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d - t * scale * 0.25;
      double r = scale * (0.28 + 0.22 * Hash01(seed, i, 3)) * (0.6 + t);
      Rgb s = Mix(Col(110, 100, 96), Col(60, 54, 56), Hash01(seed, i, 4));
      FillRadial(cr, x, y, r, s, 0.75 * fade * Clamp01((t - 0.25) * 4), s, 0.0);
    }
  }
  if (heat > 0) {
    for (int i = 0; i < blobs; ++i) {
      double a = Hash01(seed, i, 5) * 2 * M_PI, d = Hash01(seed, i, 6) * scale * 0.55 * grow;
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
      double r = scale * (0.22 + 0.25 * Hash01(seed, i, 7)) * (0.4 + grow);
      double h = heat * (0.75 + 0.25 * Hash01(seed, i, 8));
      FillRadial(cr, x, y, r, Heat(h), 1.0, Heat(h * 0.6), 0.0);
    }
    FillRadial(cr, cx, cy, scale * 0.45 * (0.3 + grow), Heat(heat + 0.2), Clamp01(heat * 1.5), Heat(heat), 0.0);
  }
  // embers flying out
  if (t > 0.15) {
    for (int i = 0; i < blobs + 4; ++i) {
      double a = Hash01(seed, i, 9) * 2 * M_PI, d = scale * (0.4 + 0.6 * Hash01(seed, i, 10)) * (0.3 + t);
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
      FillCircle(cr, x, y, 0.9 + Hash01(seed, i, 11), Heat(0.9 - t * 0.8), fade);
    }
  }
}

void Explosions(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int f = 0; f < 12; ++f) {
    cairo_save(cr);
    cairo_rectangle(cr, 80 * f, 0, 80, 80);
    cairo_clip(cr);
    // An explosion is placed by the top-left of what blew up, so its heart sits up-left.
    Blast(cr, 80 * f + 32, 32, f / 11.0, 34, 17, 9);
    cairo_restore(cr);
  }
}

void BombFrames(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int f = 0; f < 9; ++f) {
    double t = f / 8.0;
    double ox = 240 * f, cx = ox + 128, cy = 124;
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, 240, 240);
    cairo_clip(cr);
    double fade = t < 0.6 ? 1.0 : Clamp01(1 - (t - 0.6) / 0.45);
    // shockwave ring
    double ring = 26 + t * 96;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
    SetColor(cr, Col(255, 250, 220), 0.85 * fade);
    cairo_set_line_width(cr, 6 - t * 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ring - 6, 0, 2 * M_PI);
    SetColor(cr, Col(120, 200, 255), 0.5 * fade);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // a firestorm of many blasts inside the ring
    for (int k = 0; k < 7; ++k) {
      double a = k * 2 * M_PI / 7 + t * 1.2, d = (k == 0 ? 0 : ring * 0.55);
      double lt = Clamp01(t * 0.9 + Hash01(k, 3) * 0.15);
      Blast(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, lt, 40 + t * 50, 100 + k, 10);
    }
    // a white flash at the start
    if (f < 2) FillRadial(cr, cx, cy, 110, Col(255, 255, 255), f == 0 ? 0.9 : 0.5, Col(255, 240, 200), 0.0);
    cairo_restore(cr);
  }
}

// A weapon capsule: kind 1 "H" (homing, green), kind 2 "A" (accelerating, red);
// a glint runs across it over the seven frames.
void ItemCapsule(cairo_t* cr, int kind, int frame) {
  Rgb body = kind == 1 ? Col(40, 190, 90) : Col(230, 70, 50);
  Rgb rim = kind == 1 ? Col(16, 80, 40) : Col(100, 24, 20);
  cairo_new_path(cr);
  double x0 = 4, y0 = 7, w = 24, h = 18, r = 9;
  cairo_arc(cr, x0 + r, y0 + r, r, M_PI / 2, 3 * M_PI / 2);
  cairo_arc(cr, x0 + w - r, y0 + r, r, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
  SetColor(cr, rim);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h);
  Rgb top = Lighter(body, 0.55), bot = Darker(body, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // glint sweeping from left to right
  cairo_save(cr);
  cairo_clip(cr);
  double gx = 2 + frame * 5;
  PolyPath(cr, {gx, y0 + h, gx + 4, y0 + h, gx + 10, y0, gx + 6, y0});
  SetColor(cr, Col(255, 255, 255), 0.7);
  cairo_fill(cr);
  cairo_restore(cr);
  DrawTextCentredY(cr, kind == 1 ? "H" : "A", 11, 16, 14, Col(255, 255, 250), kOutline, 2.2);
}

// A missile facing +x, centred at the origin.
void Missile(cairo_t* cr, bool homing) {
  Rgb tip = homing ? Col(60, 220, 110) : Col(250, 80, 50);
  // fins
  PolyPath(cr, {-9, -5, -5, -1.5, -5, 1.5, -9, 5, -10, 5, -8, 0, -10, -5});
  FillPathOutlined(cr, Col(150, 150, 160), kOutline, 0.8);
  PolyPath(cr, {-8, -2, 5, -2, 9, 0, 5, 2, -8, 2});
  FillPathOutlined(cr, Col(230, 230, 236), kOutline, 0.9);
  PolyPath(cr, {5, -2, 9, 0, 5, 2});
  FillPathOutlined(cr, tip, kOutline, 0.8);
  // exhaust
  FillRadial(cr, -11, 0, 3.5, Col(255, 240, 160), 1, Col(255, 120, 30), 0.0);
}

void Smoke(cairo_t* cr, int kind, int f) {
  double t = f / 11.0;
  Rgb c = kind == 1 ? Col(180, 220, 230) : Col(230, 190, 150);
  double a = 0.85 * (1 - t);
  double r = 4 + t * 10;
  for (int i = 0; i < 4; ++i) {
    double ang = i * M_PI / 2 + 0.5, d = r * 0.35;
    FillRadial(cr, 16 + std::cos(ang) * d, 16 + std::sin(ang) * d, r * 0.75, Lighter(c, 0.3), a,
               Darker(c, 0.2), 0.0);
  }
  FillRadial(cr, 16, 16, r * 0.6, Lighter(c, 0.5), a, c, 0.0);
}

void Items(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int kind = 1; kind <= 2; ++kind)
    for (int f = 0; f < 7; ++f) {
      cairo_save(cr);
      cairo_rectangle(cr, 32 * f, 32 * (kind - 1), 32, 32);
      cairo_clip(cr);
      cairo_translate(cr, 32 * f, 32 * (kind - 1));
      ItemCapsule(cr, kind, f);
      cairo_restore(cr);
    }
  for (int col = 0; col < 24; ++col) {
    // Missiles turn the other way: 90 is down the screen.
    double bulletAngle = -col * 15.0;
    DrawRotatedCell(cr, 32 * col, 64, 32, 32, bulletAngle, [](cairo_t* k) { Missile(k, true); });
    DrawRotatedCell(cr, 32 * col, 128, 32, 32, bulletAngle, [](cairo_t* k) { Missile(k, false); });
  }
  for (int kind = 1; kind <= 2; ++kind)
    for (int f = 0; f < 12; ++f) {
      cairo_save(cr);
      double y = kind == 1 ? 96 : 160;
      cairo_rectangle(cr, 32 * f, y, 32, 32);
      cairo_clip(cr);
      cairo_translate(cr, 32 * f, y);
      Smoke(cr, kind, f);
      cairo_restore(cr);
    }
}

}  // namespace

bool GenerateEffectPictures(const std::string& outDir) {
  Canvas explosion(960, 80);
  Explosions(explosion);
  bool ok = WriteSpritePng(explosion, outDir + "/bakuhatsu.png");
  Canvas bomb(2160, 240);
  BombFrames(bomb);
  ok = WriteSpritePng(bomb, outDir + "/bomb.png") && ok;
  Canvas items(768, 192);
  Items(items);
  ok = WriteSpritePng(items, outDir + "/ITEM02.png") && ok;
  return ok;
}
