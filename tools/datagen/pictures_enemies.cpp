// Enemy.png: the rotor craft (types 1-3) with its rotor and shadow, the ground turret
// (type 4: gun and bunker), the heavy hover gunship (type 5: body and big gun), and
// the hit-flash rows, which are the same sprites with a lit rim.
#include <cmath>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/hit_flash.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(26, 18, 30);
const Rgb kSteel = Col(138, 144, 168);
const Rgb kSteelDark = Col(92, 96, 120);
const Rgb kAccent = Col(230, 110, 30);
// Widths of the hit flash's lit rim, in pixels, for the small and the large sprites.
constexpr double kSmallRim = 1.0;
constexpr double kLargeRim = 1.5;
// An enemy flashes for one frame and is small: a clearer tint inside than a boss has.
constexpr double kFlashTint = 0.12;

// Fill the current path with a dark outline.
void Ink(cairo_t* cr, Rgb fill, double line = 1.0) { FillPathOutlined(cr, fill, kOutline, line); }

// Rotor craft hull facing +x, hub at the origin.
void CraftHull(cairo_t* cr) {
  // tail boom and tail fin
  PolyPath(cr, {-3, -2, -14, -1, -14, 1, -3, 2});
  Ink(cr, kSteelDark);
  PolyPath(cr, {-12, -5, -10, -5, -10, 5, -12, 5});
  Ink(cr, kAccent, 0.9);
  // stub wings with rocket pods
  PolyPath(cr, {-2, -11, 3, -11, 4, 11, -2, 11});
  Ink(cr, kSteelDark);
  Ellipse(cr, 1.5, -11.5, 4, 2);
  Ink(cr, kAccent, 0.8);
  Ellipse(cr, 1.5, 11.5, 4, 2);
  Ink(cr, kAccent, 0.8);
  // body
  Ellipse(cr, 2, 0, 9, 5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -5, 0, 5);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.80, 0.83, 0.90);
  cairo_pattern_add_color_stop_rgb(g, 0.5, kSteel.r, kSteel.g, kSteel.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.37, 0.48);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // canopy at the nose
  Ellipse(cr, 7.5, 0, 3, 3);
  Ink(cr, Col(230, 60, 60), 0.8);
  FillCircle(cr, 8.3, -1, 1.1, Col(255, 200, 200));
}

// Rotor over the hub: two blades turned by the column's angle and a faint disc.
void Rotor(cairo_t* cr) {
  FillCircle(cr, 0, 0, 14, Col(200, 210, 220), 0.10);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI);
    PolyPath(cr, {0, -1.3, 14, -1.0, 14, 1.0, 0, 1.3});
    Ink(cr, Col(60, 62, 70), 0.7);
    cairo_restore(cr);
    // motion blur behind each blade
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 14, 0.05, 0.75);
    cairo_close_path(cr);
    SetColor(cr, Col(220, 226, 236), 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  FillCircle(cr, 0, 0, 2.2, Col(50, 50, 56));
  FillCircle(cr, -0.5, -0.5, 1, Col(200, 200, 210));
}

void CraftShadow(cairo_t* cr) {
  Rgb s = Col(16, 14, 24);
  PolyPath(cr, {-3, -2, -14, -1, -14, 1, -3, 2});
  SetColor(cr, s, 0.9);
  cairo_fill(cr);
  PolyPath(cr, {-1, -11, 4, -11, 5, 11, -1, 11});
  cairo_fill(cr);
  Ellipse(cr, 2, 0, 9.5, 5.5);
  cairo_fill(cr);
  FillCircle(cr, 0, 0, 14, s, 0.25);
}

// Starts a new path: the octagon on (cx, cy) with radii rx, ry, its sides square to the axes.
void OctagonPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = (i + 0.5) * M_PI / 4;
    double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// An outlined round top of radius r on the origin, lit from the upper left: the gradient
// starts from a circle of radius litR at (lit, lit).
void ShadedDome(cairo_t* cr, double r, double lineWidth, double lit, double litR, Rgb light, Rgb shade) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(lit, lit, litR, 0, 0, r);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Ground turret: twin barrels facing +x on a round armoured top.
void TurretGun(cairo_t* cr) {
  PolyPath(cr, {2, -4, 15, -4, 15, -1.5, 2, -1.5});
  Ink(cr, Col(80, 84, 90), 0.9);
  PolyPath(cr, {2, 1.5, 15, 1.5, 15, 4, 2, 4});
  Ink(cr, Col(80, 84, 90), 0.9);
  FillCircle(cr, 14.5, -2.75, 1.2, Col(40, 40, 40));
  FillCircle(cr, 14.5, 2.75, 1.2, Col(40, 40, 40));
  ShadedDome(cr, 7, 1.2, -2, 0, Rgb{0.85, 0.80, 0.62}, Rgb{0.42, 0.40, 0.28});
  PolyPath(cr, {-4, -2, 3, -2, 3, 2, -4, 2});
  Ink(cr, Col(110, 104, 70), 0.7);
  FillCircle(cr, -1, 0, 1.3, Col(230, 60, 40));
}

// The bunker the turret stands on (32x64, turret ring centred at (16, 16)).
void TurretBase(cairo_t* cr) {
  // lower block: an ammunition bunker with a ribbed roof
  PolyPath(cr, {3, 30, 29, 30, 29, 61, 3, 61});
  Ink(cr, Col(120, 116, 96), 1.2);
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 5, 33 + i * 4.5, 22, 2);
    SetColor(cr, Col(150, 146, 120));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, 10, 57, 12, 3);
  SetColor(cr, Col(46, 42, 36));
  cairo_fill(cr);
  // emplacement: an octagonal sandbag wall around the turret ring
  OctagonPath(cr, 16, 16, 15, 15);
  Ink(cr, Col(150, 136, 100), 1.2);
  FillCircle(cr, 16, 16, 11, Col(90, 84, 66));
  FillCircle(cr, 16, 16, 9.5, Col(60, 56, 46));
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8;
    FillCircle(cr, 16 + std::cos(a) * 13, 16 + std::sin(a) * 13, 1.3, Col(180, 166, 124));
  }
}

void BaseShadow(cairo_t* cr) {
  // The bunker's shadow falls to the lower right of its lower half.
  cairo_new_path(cr);
  cairo_rectangle(cr, 8, 1, 27, 30);
  SetColor(cr, Col(16, 14, 20), 0.85);
  cairo_fill(cr);
}

// Heavy hover gunship facing +x, centre at the origin (64x64 cell).
void GunshipBody(cairo_t* cr) {
  // skirt
  OctagonPath(cr, 0, 0, 27, 24);
  Ink(cr, Col(70, 60, 80), 1.4);
  // armoured deck, lit from the upper left
  OctagonPath(cr, 0, 0, 23, 20);
  cairo_pattern_t* g = cairo_pattern_create_linear(-20, -20, 20, 20);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.70, 0.64, 0.76);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.24, 0.36);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // twin engines at the stern with glowing exhausts
  for (double sy : {-11.0, 11.0}) {
    PolyPath(cr, {-27, sy - 5, -16, sy - 5, -16, sy + 5, -27, sy + 5});
    Ink(cr, Col(90, 94, 90), 1.0);
    PolyPath(cr, {-29, sy - 3, -27, sy - 3, -27, sy + 3, -29, sy + 3});
    Ink(cr, Col(255, 150, 60), 0.8);
  }
  // bow plate with hazard chevrons
  PolyPath(cr, {16, -9, 27, -4, 27, 4, 16, 9});
  Ink(cr, Col(180, 150, 60), 1.0);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17 + i * 3.3, -6);
    cairo_line_to(cr, 19.5 + i * 3.3, 0);
    cairo_line_to(cr, 17 + i * 3.3, 6);
    SetColor(cr, Col(50, 40, 30));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // side hatches and lights
  for (double sy : {-16.0, 16.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -6, sy - 2, 12, 4);
    Ink(cr, Col(120, 110, 134), 0.8);
    FillCircle(cr, 10, sy, 1.4, Col(255, 60, 40));
  }
}

// Big gun facing +x: a heavy turret with a long double barrel.
void GunshipGun(cairo_t* cr) {
  PolyPath(cr, {6, -5, 28, -4, 28, -1, 6, -1});
  Ink(cr, Col(86, 86, 96), 1.0);
  PolyPath(cr, {6, 1, 28, 1, 28, 4, 6, 5});
  Ink(cr, Col(86, 86, 96), 1.0);
  PolyPath(cr, {26, -5, 30, -5, 30, 5, 26, 5});
  Ink(cr, Col(60, 60, 70), 1.0);
  ShadedDome(cr, 12, 1.4, -4, 1, Rgb{0.95, 0.70, 0.55}, Rgb{0.55, 0.16, 0.14});
  PolyPath(cr, {-7, -4, 4, -4, 6, 0, 4, 4, -7, 4});
  Ink(cr, Col(150, 40, 36), 0.9);
  FillCircle(cr, -3, 0, 2, Col(255, 220, 120));
  FillCircle(cr, -3.4, -0.4, 0.8, Col(255, 255, 240));
}

// Draw a design into a cell.
void Cell(cairo_t* cr, double x, double y, double w, double h, double angle, void (*design)(cairo_t*),
          double px = -1, double py = -1) {
  DrawRotatedCell(cr, x, y, w, h, angle, design, px, py);
}

void Unrotated(cairo_t* cr, double x, double y, double w, double h, void (*design)(cairo_t*)) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  Cell(cr, 0, 0, w, h, 0, design, 0, 0);
  cairo_restore(cr);
}

}  // namespace

bool GenerateEnemyPictures(const std::string& outDir) {
  Canvas sheet(1536, 992);
  cairo_t* cr = sheet.cr;
  for (int c = 0; c < 25; ++c) {
    double a = c * 15.0;
    Cell(cr, 32 * c, 0, 32, 32, a, CraftHull);
    Cell(cr, 32 * c, 32, 32, 32, a, Rotor);
    Cell(cr, 32 * c, 160, 32, 32, a, CraftShadow);
    Cell(cr, 32 * c, 512, 32, 32, a, CraftHull);
    MakeHitFlash(sheet, 32 * c, 512, 32, 32, kSmallRim, kFlashTint);
  }
  for (int c = 0; c < 24; ++c) {
    double a = c * 15.0;
    Cell(cr, 32 * c, 64, 32, 32, a, TurretGun);
    Cell(cr, 32 * c, 576, 32, 32, a, TurretGun);
    MakeHitFlash(sheet, 32 * c, 576, 32, 32, kSmallRim, kFlashTint);
    Cell(cr, 64 * c, 288, 64, 64, a, GunshipBody);
    Cell(cr, 64 * c, 800, 64, 64, a, GunshipBody);
    MakeHitFlash(sheet, 64 * c, 800, 64, 64, kLargeRim, kFlashTint);
    Cell(cr, 64 * c, 416, 64, 64, a, GunshipGun);
    Cell(cr, 64 * c, 928, 64, 64, a, GunshipGun);
    MakeHitFlash(sheet, 64 * c, 928, 64, 64, kLargeRim, kFlashTint);
  }
  Unrotated(cr, 0, 96, 32, 64, TurretBase);
  Unrotated(cr, 0, 608, 32, 64, TurretBase);
  MakeHitFlash(sheet, 0, 608, 32, 64, kSmallRim, kFlashTint);
  Unrotated(cr, 0, 256, 64, 32, BaseShadow);
  return WriteSpritePng(sheet, outDir + "/Enemy.png");
}
