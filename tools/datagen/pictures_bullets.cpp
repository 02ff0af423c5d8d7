// bullet.png: the player's shot in 25 directions, the enemy orbs (one spinning), the
// small bullet, and the soft shadows. An enemy bullet hits with the top-left corner of
// its sprite, so the orbs sit toward the upper left of their cells.
#include <cmath>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/pictures_internal.h"

namespace {

constexpr double kOrbX = 5.5, kOrbY = 5.5;  // centre of the enemy orbs in their 16x16 cells
constexpr double kShotX = 7.0, kShotY = 7.0;

// Hot pink orb with a white core and a dark rim; two bright blades make it read as spinning.
void PinkOrb(cairo_t* cr) {
  FillCircle(cr, 0, 0, 5.4, Col(70, 6, 40));
  FillRadial(cr, 0, 0, 4.6, Col(255, 150, 210), 1, Col(230, 20, 120), 1);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 2.5, -0.5, 4.2, 0.8, 4.3, 2.6);
    cairo_curve_to(cr, 2.8, 1.6, 1.5, 1.2, 0, 0);
    SetColor(cr, Col(255, 240, 250));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  FillCircle(cr, 0, 0, 1.8, Col(255, 255, 255));
}

void OrangeOrb(cairo_t* cr) {
  FillCircle(cr, 0, 0, 5.4, Col(80, 26, 6));
  FillRadial(cr, 0, 0, 4.6, Col(255, 240, 170), 1, Col(255, 110, 20), 1);
  FillCircle(cr, -0.8, -0.8, 2.0, Col(255, 255, 250));
}

// The fast small bullet: a yellow-hot dot with a dark rim, bright on every ground.
void SmallBullet(cairo_t* cr) {
  FillCircle(cr, 3.5, 3.5, 3.6, Col(90, 20, 10));
  FillRadial(cr, 3.5, 3.5, 2.9, Col(255, 255, 230), 1, Col(255, 150, 40), 1);
  FillCircle(cr, 3.2, 3.2, 1.1, Col(255, 255, 255));
}

// The player's shot facing +x: a cyan-white bolt with a fading tail.
void Shot(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(-7.5, 0, 6, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.7, 1.0, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.3, 0.85, 1.0, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 1.0, 1.0, 1.0);
  cairo_new_path(cr);
  cairo_move_to(cr, -7.5, 0);
  cairo_curve_to(cr, -3, -3.4, 3.5, -3.4, 6.5, 0);
  cairo_curve_to(cr, 3.5, 3.4, -3, 3.4, -7.5, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_move_to(cr, -3.5, 0);
  cairo_curve_to(cr, -1, -1.9, 3, -1.9, 5.5, 0);
  cairo_curve_to(cr, 3, 1.9, -1, 1.9, -3.5, 0);
  SetColor(cr, Col(255, 255, 236));
  cairo_fill(cr);
}

void ShotShadow(cairo_t* cr) {
  cairo_save(cr);
  cairo_scale(cr, 6, 2.2);
  FillRadial(cr, 0, 0, 1, Col(20, 20, 34), 0.9, Col(20, 20, 34), 0.0);
  cairo_restore(cr);
}

void OrbShadow(cairo_t* cr) { FillRadial(cr, 0, 0, 5.5, Col(20, 18, 30), 0.95, Col(20, 18, 30), 0.0); }

}  // namespace

bool GenerateBulletPictures(const std::string& outDir) {
  Canvas sheet(400, 104);
  cairo_t* cr = sheet.cr;
  for (int c = 0; c < 25; ++c) {
    double a = c * 15.0;
    DrawRotatedCell(cr, 16 * c, 0, 16, 16, a, PinkOrb, kOrbX, kOrbY);
    DrawRotatedCell(cr, 16 * c, 32, 16, 16, a, Shot, kShotX, kShotY);
    DrawRotatedCell(cr, 16 * c, 48, 16, 16, a, OrbShadow, kOrbX, kOrbY);
    DrawRotatedCell(cr, 16 * c, 80, 16, 16, a, ShotShadow, kShotX, kShotY);
  }
  DrawRotatedCell(cr, 0, 16, 16, 16, 0, OrangeOrb, kOrbX, kOrbY);
  DrawRotatedCell(cr, 0, 64, 16, 16, 0, OrbShadow, kOrbX, kOrbY);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 96, 8, 8);
  cairo_clip(cr);
  cairo_translate(cr, 0, 96);
  SmallBullet(cr);
  cairo_restore(cr);
  return WriteSpritePng(sheet, outDir + "/bullet.png");
}
