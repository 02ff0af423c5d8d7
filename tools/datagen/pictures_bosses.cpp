// skyship.png and skyship02.png: the two bosses seen from above, nose down toward the
// player, each with its hit flash (the same picture with a lit rim) directly below it. The guns sit where the
// bullets leave: a bullet's sprite starts at the muzzle point, its orb 5 px further.
#include <cmath>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/hit_flash.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(24, 18, 28);

void Ink(cairo_t* cr, Rgb fill, double line = 1.2) { FillPathOutlined(cr, fill, kOutline, line); }

void Shaded(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb light, Rgb dark, double line = 1.2) {
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A gun turret at (x, y) with its barrel pointing down.
void Turret(cairo_t* cr, double x, double y, double r, Rgb body) {
  PolyPath(cr, {x - 2.5, y, x + 2.5, y, x + 2, y + r + 7, x - 2, y + r + 7});
  Ink(cr, Col(70, 70, 80), 1.0);
  FillCircle(cr, x, y + r + 6.5, 1.3, Col(30, 26, 30));
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  Shaded(cr, x - r, y - r, x + r, y + r, Lighter(body, 0.5), Darker(body, 0.45));
  FillCircle(cr, x - r * 0.3, y - r * 0.3, r * 0.3, Lighter(body, 0.75));
}

void Propeller(cairo_t* cr, double x, double y, double r) {
  FillCircle(cr, x, y, r, Col(210, 220, 230), 0.3);
  for (int i = 0; i < 3; ++i) {
    double a = i * 2 * M_PI / 3 + 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    SetColor(cr, Col(60, 60, 70));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  FillCircle(cr, x, y, 2, Col(200, 190, 120));
}

// Stage 1: a broad flying fortress with a central gasbag hull, straight wings and
// four engines; stream guns on the wings, the aimed gun on the hull.
void DrawBoss1(cairo_t* cr) {
  // wings
  PolyPath(cr, {6, 62, 60, 52, 100, 52, 154, 62, 156, 92, 100, 96, 60, 96, 4, 92});
  Shaded(cr, 0, 52, 0, 96, Col(176, 166, 154), Col(92, 84, 80));
  // wing panel lines
  for (int i = 0; i < 6; ++i) {
    double x = 14 + i * 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 58);
    cairo_line_to(cr, x, 92);
    cairo_move_to(cr, 160 - x, 58);
    cairo_line_to(cr, 160 - x, 92);
    SetColor(cr, Col(116, 106, 100));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // red wing tips
  PolyPath(cr, {4, 64, 12, 62, 12, 92, 4, 92});
  Ink(cr, Col(190, 56, 46));
  PolyPath(cr, {156, 64, 148, 62, 148, 92, 156, 92});
  Ink(cr, Col(190, 56, 46));
  // outer engines with propellers facing down
  for (double x : {22.0, 138.0}) {
    Ellipse(cr, x, 72, 6, 15);
    Shaded(cr, x - 6, 0, x + 6, 0, Col(150, 150, 160), Col(60, 60, 72));
    Propeller(cr, x, 90, 9);
  }
  // hull: a long armoured gasbag
  Ellipse(cr, 80, 60, 26, 58);
  Shaded(cr, 56, 10, 104, 110, Col(214, 204, 172), Col(100, 88, 70), 1.4);
  for (int i = 0; i < 7; ++i) {
    double y = 14 + i * 14;
    double half = 26 * std::sqrt(std::max(0.0, 1 - std::pow((y - 60) / 58.0, 2)));
    cairo_new_path(cr);
    cairo_move_to(cr, 80 - half + 1, y);
    cairo_curve_to(cr, 80 - half / 2, y + 3, 80 + half / 2, y + 3, 80 + half - 1, y);
    SetColor(cr, Col(130, 116, 92));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  // inner engines slung on the hull's flanks
  for (double x : {58.0, 102.0}) {
    Ellipse(cr, x, 76, 5.5, 13);
    Shaded(cr, x - 6, 0, x + 6, 0, Col(160, 160, 170), Col(64, 64, 76));
    Propeller(cr, x, 92, 8);
  }
  // command deck and bridge
  PolyPath(cr, {68, 24, 92, 24, 96, 36, 64, 36});
  Ink(cr, Col(160, 60, 50));
  PolyPath(cr, {72, 26, 88, 26, 90, 32, 70, 32});
  Ink(cr, Col(90, 200, 230), 0.8);
  // tail fins at the top (the stern)
  PolyPath(cr, {80, 2, 98, 6, 98, 12, 80, 10, 62, 12, 62, 6});
  Ink(cr, Col(170, 60, 50));
  // red stripes and a white star
  cairo_new_path(cr);
  cairo_rectangle(cr, 76, 66, 8, 36);
  SetColor(cr, Col(200, 50, 44));
  cairo_fill(cr);
  // guns: stream guns on the wings, aimed gun on the hull
  Turret(cr, 43, 84, 6.5, Col(200, 90, 40));
  Turret(cr, 127, 84, 6.5, Col(200, 90, 40));
  Turret(cr, 85, 53, 7.5, Col(190, 50, 60));
}

// Stage 2: a manta-shaped sea battleship in the air: a swept flying wing with a raised
// superstructure, big engine pods at the trailing edge; its main gun at the left.
void DrawBoss2(cairo_t* cr) {
  // the wing body
  PolyPath(cr, {86, 130, 120, 108, 168, 70, 170, 44, 130, 30, 100, 4, 72, 4, 42, 30, 2, 44, 4, 70, 52, 108});
  Shaded(cr, 20, 10, 150, 130, Col(186, 120, 96), Col(70, 34, 40), 1.5);
  // leading-edge armour
  PolyPath(cr, {86, 130, 120, 108, 168, 70, 160, 70, 116, 102, 86, 120, 56, 102, 12, 70, 4, 70, 52, 108});
  Ink(cr, Col(220, 200, 150), 1.0);
  // panel seams
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20 + i * 8, 48 + i * 4);
    cairo_line_to(cr, 60 + i * 4, 96 + i * 2);
    cairo_move_to(cr, 152 - i * 8, 48 + i * 4);
    cairo_line_to(cr, 112 - i * 4, 96 + i * 2);
    SetColor(cr, Col(110, 60, 56));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  // engine pods along the stern (top edge), exhaust glowing
  for (double x : {56.0, 74.0, 98.0, 116.0}) {
    PolyPath(cr, {x - 7, 8, x + 7, 8, x + 7, 34, x - 7, 34});
    Shaded(cr, x - 7, 0, x + 7, 0, Col(160, 170, 180), Col(60, 66, 80));
    PolyPath(cr, {x - 5, 3, x + 5, 3, x + 5, 8, x - 5, 8});
    Ink(cr, Col(120, 220, 255), 0.8);
  }
  // superstructure: stepped decks and the bridge
  PolyPath(cr, {70, 40, 102, 40, 108, 90, 64, 90});
  Shaded(cr, 64, 40, 108, 90, Col(200, 206, 210), Col(100, 106, 116));
  PolyPath(cr, {76, 50, 96, 50, 100, 78, 72, 78});
  Shaded(cr, 72, 50, 100, 78, Col(230, 230, 226), Col(140, 140, 140));
  PolyPath(cr, {78, 80, 94, 80, 92, 88, 80, 88});
  Ink(cr, Col(255, 200, 80), 0.9);
  for (int i = 0; i < 3; ++i) FillCircle(cr, 80 + i * 6, 60, 2, Col(60, 80, 110));
  // hazard markings at the wing tips
  for (double x : {10.0, 162.0}) {
    Ellipse(cr, x, 58, 4, 8);
    Ink(cr, Col(230, 70, 50), 0.9);
  }
  // the main gun on the left and two dummy guns to balance it
  Turret(cr, 44, 84, 8.5, Col(220, 120, 40));
  Turret(cr, 128, 84, 6, Col(150, 160, 170));
  Turret(cr, 86, 100, 5, Col(150, 160, 170));
}

bool WriteBoss(const std::string& path, int w, int h, void (*draw)(cairo_t*)) {
  Canvas c(w, 2 * h);
  cairo_t* cr = c.cr;
  draw(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, h);
  draw(cr);
  cairo_restore(cr);
  // A boss covers a third of the view: only a faint tint inside the rim.
  MakeHitFlash(c, 0, h, w, h, 2.0, 0.03);
  return WriteSpritePng(c, path);
}

}  // namespace

bool GenerateBossPictures(const std::string& outDir) {
  bool ok = WriteBoss(outDir + "/skyship.png", 160, 120, DrawBoss1);
  ok = WriteBoss(outDir + "/skyship02.png", 172, 135, DrawBoss2) && ok;
  return ok;
}
