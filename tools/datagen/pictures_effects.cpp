// bakuhatsu.png (the big explosion), bomb.png (the bomb's blast), ITEM02.png (weapon
// items, missiles and missile smoke).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(24, 20, 34);

// Fire colour from heat 1 (white) to 0 (dark red).
Rgb Heat(double h) {
  h = Clamp01(h);
  if (h > 0.75) return Mix(Col(255, 230, 120), Col(255, 255, 240), (h - 0.75) / 0.25);
  if (h > 0.45) return Mix(Col(255, 130, 30), Col(255, 230, 120), (h - 0.45) / 0.3);
  if (h > 0.2) return Mix(Col(190, 50, 20), Col(255, 130, 30), (h - 0.2) / 0.25);
  return Mix(Col(70, 40, 36), Col(190, 50, 20), h / 0.2);
}

// A round puff: solid colour to 60% of its radius, then fading out.
void Blob(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer, double alpha) {
  if (r <= 0 || alpha <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.2, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, outer.r, outer.g, outer.b, alpha * 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// One explosion frame around (cx, cy); t runs 0..1 over the animation, scale is the
// fireball's largest radius in pixels.
void Blast(cairo_t* cr, double cx, double cy, double t, double scale, uint32_t seed, int blobs) {
  double grow = std::sqrt(Clamp01(0.06 + t * 2.2));  // the fireball is full-sized by t 0.43
  double heat = Clamp01(1.05 - t * 1.5);            // white, yellow, orange, red, gone by t 0.7
  double smokeIn = Clamp01((t - 0.2) * 4);
  double smokeOut = t < 0.6 ? 1.0 : Clamp01(1 - (t - 0.6) / 0.4);
  // smoke under the fire, rising and spreading as it thins
  for (int i = 0; i < blobs; ++i) {
    double a = Hash01(seed, i, 1) * 2 * M_PI, d = (0.25 + 0.6 * Hash01(seed, i, 2)) * scale * grow;
    double x = cx + std::cos(a) * d * (1 + t * 0.4), y = cy + std::sin(a) * d * (1 + t * 0.4) - t * scale * 0.3;
    double r = scale * (0.45 + 0.25 * Hash01(seed, i, 3)) * (0.5 + t * 0.8);
    Rgb s = Mix(Col(120, 108, 100), Col(70, 62, 64), Hash01(seed, i, 4));
    Blob(cr, x, y, r, Lighter(s, 0.15), s, 0.8 * smokeIn * smokeOut);
  }
  if (heat > 0) {
    for (int i = 0; i < blobs; ++i) {
      double a = Hash01(seed, i, 5) * 2 * M_PI, d = Hash01(seed, i, 6) * scale * 0.5 * grow;
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
      double r = scale * (0.45 + 0.3 * Hash01(seed, i, 7)) * (0.25 + 0.75 * grow);
      double h = heat * (0.8 + 0.3 * Hash01(seed, i, 8));
      Blob(cr, x, y, r, Heat(h), Heat(h * 0.7), Clamp01(heat * 2.5));
    }
    Blob(cr, cx, cy, scale * 0.75 * (0.3 + 0.7 * grow), Heat(heat + 0.25), Heat(heat), Clamp01(heat * 2));
  }
  // embers thrown out
  if (t > 0.1 && t < 0.95) {
    for (int i = 0; i < blobs + 6; ++i) {
      double a = Hash01(seed, i, 9) * 2 * M_PI, d = scale * (0.5 + 0.7 * Hash01(seed, i, 10)) * (0.4 + t);
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * scale * 0.3;
      FillCircle(cr, x, y, 0.7 + Hash01(seed, i, 11) * 0.8, Heat(0.95 - t * 0.7), smokeOut);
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
    Blast(cr, 80 * f + 34, 34, f / 11.0, 28, 17, 10);
    cairo_restore(cr);
  }
}

void BombFrames(Canvas& c) {
  cairo_t* cr = c.cr;
  for (int f = 0; f < 9; ++f) {
    double t = f / 8.0;
    double ox = 240 * f, cx = ox + 128, cy = 122;
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, 240, 240);
    cairo_clip(cr);
    double fade = t < 0.55 ? 1.0 : Clamp01(1 - (t - 0.55) / 0.5);
    double ring = 44 + std::sqrt(t) * 72;
    // the firestorm: blasts scattered over the disc, each a little later than the last
    Blob(cr, cx, cy, ring, Heat(0.8 - t * 0.6), Heat(0.35 - t * 0.2), 0.75 * Clamp01(1.1 - t * 1.2));
    for (int k = 0; k < 22; ++k) {
      double a = Hash01(k, 1, 55) * 2 * M_PI, d = k == 0 ? 0 : ring * (0.2 + 0.62 * Hash01(k, 2, 55));
      double lt = Clamp01(t * 0.9 - 0.1 + Hash01(k, 3, 55) * 0.25);
      Blast(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, lt, 40 + t * 26, 100 + k, 8);
    }
    // the shockwave ring with a cool inner edge
    StrokeCircle(cr, cx, cy, ring, Col(255, 250, 220), 7 - t * 4, 0.9 * fade);
    StrokeCircle(cr, cx, cy, ring - 6, Col(140, 210, 255), 3, 0.55 * fade);
    // the first frames flash white
    if (f < 2) Blob(cr, cx, cy, 118, Col(255, 255, 255), Col(255, 240, 200), f == 0 ? 0.95 : 0.55);
    cairo_restore(cr);
  }
}

// A weapon capsule: kind 1 "H" (homing, green), kind 2 "A" (accelerating, red). A pod with
// chrome end caps round a glowing band that carries the letter in dark ink, in a halo that
// swells and fades over the seven frames while a glint runs across: a falling thing to catch,
// nothing like a white letter painted on the ground.
void ItemCapsule(cairo_t* cr, int kind, int frame) {
  const Rgb body = kind == 1 ? Col(70, 230, 110) : Col(255, 96, 70);
  const Rgb ink = kind == 1 ? Col(10, 70, 30) : Col(90, 14, 10);
  const double pulse = 0.5 - 0.5 * std::cos(frame * 2 * M_PI / 7);
  FillRadial(cr, 16, 16, 13 + pulse * 2.5, body, 0.30 + 0.25 * pulse, body, 0.0);
  const double x0 = 3, y0 = 9, w = 26, h = 14, r = 7;
  auto pod = [&] {
    cairo_new_path(cr);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cr, x0 + w - r, y0 + r, r, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
  };
  // chrome shell
  pod();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.96, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.62, 0.65, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.32, 0.40);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // the glowing band between the caps
  cairo_save(cr);
  pod();
  cairo_clip(cr);
  cairo_pattern_t* b = cairo_pattern_create_linear(0, y0, 0, y0 + h);
  const Rgb top = Lighter(body, 0.55), bot = Darker(body, 0.25);
  cairo_pattern_add_color_stop_rgb(b, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(b, 0.5, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(b, 1, bot.r, bot.g, bot.b);
  cairo_new_path(cr);
  cairo_rectangle(cr, 9, y0, 14, h);
  cairo_set_source(cr, b);
  cairo_fill(cr);
  cairo_pattern_destroy(b);
  for (double x : {9.0, 23.0}) FillRect(cr, x - 0.6, y0, 1.2, h, kOutline, 0.8);
  // glint sweeping from left to right
  const double gx = frame * 5 - 2;
  PolyPath(cr, {gx, y0 + h, gx + 3, y0 + h, gx + 8, y0, gx + 5, y0});
  SetColor(cr, Col(255, 255, 255), 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  DrawTextCentredY(cr, kind == 1 ? "H" : "A", 11.6, 16, 11, ink, Lighter(body, 0.6), 1.2);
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

// Fire and smoke that reach a frame's border would show its straight edge on the screen:
// fade every frame out toward its sides over a band of the given width (round: toward the
// circle that the frame holds, so its corners do not show either).
void SoftenFrameEdges(Canvas& c, int frameW, int frameH, double band, bool round) {
  c.Flush();
  for (int y = 0; y < c.h; ++y) {
    uint32_t* row = c.Row(y);
    const int ly = y % frameH;
    for (int x = 0; x < c.w; ++x) {
      const int lx = x % frameW;
      double d = std::min(std::min(lx, frameW - 1 - lx), std::min(ly, frameH - 1 - ly)) + 0.5;
      if (round) d = std::min(d, frameW / 2.0 - std::hypot(lx + 0.5 - frameW / 2.0, ly + 0.5 - frameH / 2.0));
      if (d <= 0) {
        row[x] = 0;
        continue;
      }
      if (d >= band) continue;
      const double t = d / band, k = t * t * (3 - 2 * t);
      uint32_t p = row[x], out = 0;
      for (int shift = 0; shift < 32; shift += 8)  // premultiplied: every channel scales alike
        out |= uint32_t(std::lround(((p >> shift) & 255) * k)) << shift;
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(c.surface);
}

}  // namespace

bool GenerateEffectPictures(const std::string& outDir) {
  Canvas explosion(960, 80);
  Explosions(explosion);
  SoftenFrameEdges(explosion, 80, 80, 12, false);
  bool ok = WriteSpritePng(explosion, outDir + "/bakuhatsu.png");
  Canvas bomb(2160, 240);
  BombFrames(bomb);
  SoftenFrameEdges(bomb, 240, 240, 40, true);
  ok = WriteSpritePng(bomb, outDir + "/bomb.png") && ok;
  Canvas items(768, 192);
  Items(items);
  ok = WriteSpritePng(items, outDir + "/ITEM02.png") && ok;
  return ok;
}
