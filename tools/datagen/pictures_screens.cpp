// The full-screen pictures: title.png (with its menu texts and the cursor), the ship
// select screens jikidetect0/1/2.png, the sortie deck syutugeki.png, and the ranking
// background back.png with its half-opaque overlay back2.png.
#include <cmath>
#include <string>

#include "tools/datagen/draw_helpers.h"
#include "tools/datagen/pictures_internal.h"

namespace {

const Rgb kOutline = Col(20, 16, 36);

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      std::initializer_list<std::pair<double, Rgb>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& s : stops) cairo_pattern_add_color_stop_rgb(g, s.first, s.second.r, s.second.g, s.second.b);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Stars(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    double sx = x + std::floor(Hash01(seed, i, 1) * w), sy = y + std::floor(Hash01(seed, i, 2) * h);
    double b = 0.4 + 0.6 * Hash01(seed, i, 3);
    FillRect(cr, sx, sy, 1, 1, Mix(Col(120, 130, 180), Col(255, 255, 255), b));
  }
}

void Ship(cairo_t* cr, int ship, int bank, double x, double y, double scale, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -16, -16);
  cairo_save(cr);
  cairo_translate(cr, 8, 26);
  DrawJetFlame(cr, 1);
  cairo_restore(cr);
  DrawPlayerShip(cr, ship, bank);
  cairo_restore(cr);
}

// The game's name as a logo: chrome letters with a hot rim over a glow.
void Logo(cairo_t* cr, double cx, double midY, double size) {
  const std::string name = "VORLENIX";
  double w = TextWidth(cr, name, size, true, "DejaVu Sans");
  double x = cx - w / 2;
  FillRadial(cr, cx, midY, w * 0.62, Col(255, 120, 40), 0.35, Col(255, 60, 20), 0.0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, name.c_str(), &e);
  double base = midY - (e.y_bearing + e.height / 2);
  cairo_new_path(cr);
  cairo_move_to(cr, x - e.x_bearing + 2, base + 3);
  cairo_text_path(cr, name.c_str());
  SetColor(cr, Col(30, 10, 20), 0.8);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - e.x_bearing, base);
  cairo_text_path(cr, name.c_str());
  SetColor(cr, Col(120, 30, 20));
  cairo_set_line_width(cr, 4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColor(cr, Col(255, 170, 60));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, midY - e.height / 2, 0, midY + e.height / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.48, 0.72, 0.80, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 0.52, 0.36, 0.42, 0.60);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.90, 1.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Clouds(cairo_t* cr, double y, double spread, Rgb lit, Rgb dark, uint32_t seed, int count) {
  for (int i = 0; i < count; ++i) {
    double x = Hash01(seed, i, 1) * 280 - 20, cy = y + (Hash01(seed, i, 2) - 0.5) * spread;
    double rx = 20 + Hash01(seed, i, 3) * 30, ry = 4 + Hash01(seed, i, 4) * 4;
    cairo_save(cr);
    cairo_translate(cr, x, cy);
    cairo_scale(cr, rx, ry);
    FillRadial(cr, 0, 0.3, 1, dark, 0.8, dark, 0.0);
    FillRadial(cr, 0, -0.2, 0.8, lit, 0.6, lit, 0.0);
    cairo_restore(cr);
  }
}

bool Title(const std::string& outDir) {
  Canvas c(240, 353);
  cairo_t* cr = c.cr;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 240, 320);  // the picture; the cursor lives below it
  cairo_clip(cr);
  VerticalGradient(cr, 0, 0, 240, 320,
                   {{0, Col(8, 10, 34)},
                    {0.45, Col(40, 30, 84)},
                    {0.72, Col(170, 70, 80)},
                    {0.82, Col(250, 150, 70)},
                    {0.86, Col(60, 40, 60)},
                    {1, Col(20, 22, 40)}});
  Stars(cr, 0, 0, 240, 140, 70, 3);
  FillRadial(cr, 150, 268, 70, Col(255, 220, 140), 0.8, Col(255, 140, 60), 0.0);  // setting sun glow
  Clouds(cr, 220, 30, Col(255, 170, 120), Col(90, 50, 90), 8, 9);
  Clouds(cr, 250, 20, Col(255, 200, 140), Col(120, 60, 80), 9, 7);
  // far land: a dark ridge with lit windows of a base
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 320);
  for (int x = 0; x <= 240; x += 6) cairo_line_to(cr, x, 282 + 6 * std::sin(x * 0.05) + 4 * Hash01(x, 1));
  cairo_line_to(cr, 240, 320);
  cairo_close_path(cr);
  SetColor(cr, Col(18, 20, 36));
  cairo_fill(cr);
  for (int i = 0; i < 18; ++i)
    FillRect(cr, std::floor(Hash01(i, 5) * 240), std::floor(296 + Hash01(i, 6) * 20), 1, 1, Col(255, 210, 120));
  Logo(cr, 120, 78, 38);
  // the two ships climbing past
  Ship(cr, 0, 1, 206, 230, 1.6, 0.15);
  Ship(cr, 1, -1, 30, 262, 1.4, -0.1);
  // menu texts beside the cursor rows at y 182, 214 and 246
  const char* items[3] = {"START", "OPTION", "EXIT"};
  for (int i = 0; i < 3; ++i)
    DrawTextCentredY(cr, items[i], 102, 182 + 32 * i + 16, 18, Col(255, 255, 255), kOutline, 3.0);
  cairo_restore(cr);
  // the cursor at (0, 321): a bright arrow pointing at the text
  cairo_save(cr);
  cairo_translate(cr, 0, 321);
  PolyPath(cr, {6, 6, 28, 16, 6, 26, 11, 16});
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 26);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.45, 0.10);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  PolyPath(cr, {9, 10, 20, 15.5, 12, 15});
  SetColor(cr, Col(255, 255, 240));
  cairo_fill(cr);
  cairo_restore(cr);
  return WriteSpritePng(c, outDir + "/title.png");
}

void SelectBackground(cairo_t* cr, Rgb tint) {
  VerticalGradient(cr, 0, 0, 240, 320, {{0, Col(4, 6, 16)}, {0.08, Col(6, 8, 22)}, {1, Darker(tint, 0.6)}});
  // a hangar-floor grid in perspective below the ship
  for (int i = 0; i < 9; ++i) {
    double y = 200 + i * i * 1.6;
    FillRect(cr, 0, y, 240, 1, Lighter(tint, 0.2), 0.25);
  }
  for (int i = -6; i <= 6; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 120 + i * 8, 200);
    cairo_line_to(cr, 120 + i * 40, 320);
    SetColor(cr, Lighter(tint, 0.2), 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  FillRadial(cr, 120, 130, 90, Lighter(tint, 0.3), 0.35, tint, 0.0);
}

bool SelectScreen(const std::string& path, int ship) {
  Canvas c(240, 320);
  cairo_t* cr = c.cr;
  Rgb tint = ship == 0 ? Col(40, 90, 200) : Col(200, 60, 40);
  SelectBackground(cr, tint);
  Ship(cr, ship, 0, 120, 124, 4.0);
  const char* name = ship == 0 ? "KESTREL" : "WARHAWK";
  const char* kind = ship == 0 ? "VX-01  INTERCEPTOR" : "VX-02  STRIKER";
  const char* words1 = ship == 0 ? "Swept delta wing," : "Forward-swept wing,";
  const char* words2 = ship == 0 ? "twin tail fins." : "canards, weapon pods.";
  double w = TextWidth(cr, name, 24);
  DrawTextCentredY(cr, name, 120 - w / 2, 226, 24, Col(255, 255, 255), Darker(tint, 0.5), 3.0);
  w = TextWidth(cr, kind, 11);
  DrawTextCentredY(cr, kind, 120 - w / 2, 248, 11, Lighter(tint, 0.6), kOutline, 2.0);
  w = TextWidth(cr, words1, 10, false);
  DrawText(cr, words1, 120 - w / 2, 268, 10, Col(220, 224, 236), false);
  w = TextWidth(cr, words2, 10, false);
  DrawText(cr, words2, 120 - w / 2, 281, 10, Col(220, 224, 236), false);
  // choice arrows and the page marker
  for (int side = 0; side < 2; ++side) {
    double x = side == 0 ? 14 : 226, d = side == 0 ? -1 : 1;
    PolyPath(cr, {x, 124, x - d * 8, 114, x - d * 8, 134});
    SetColor(cr, Lighter(tint, 0.5), 0.9);
    cairo_fill(cr);
  }
  const char* keys = "Z: GO    X: BACK";
  w = TextWidth(cr, keys, 10);
  DrawText(cr, keys, 120 - w / 2, 306, 10, Col(200, 200, 210));
  for (int i = 0; i < 2; ++i) FillCircle(cr, 114 + 12 * i, 292, 2.5, i == ship ? Col(255, 255, 255) : Col(90, 90, 110));
  return WriteOpaquePng(c, path);
}

bool BlinkScreen(const std::string& path) {
  Canvas c(240, 320);
  cairo_t* cr = c.cr;
  VerticalGradient(cr, 0, 0, 240, 320, {{0, Col(10, 10, 24)}, {0.08, Col(60, 70, 120)}, {1, Col(230, 240, 255)}});
  FillRadial(cr, 120, 140, 160, Col(255, 255, 255), 1, Col(180, 210, 255), 0.0);
  for (int i = 0; i < 24; ++i) {
    double a = i * M_PI / 12;
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 140);
    cairo_line_to(cr, 120 + std::cos(a - 0.04) * 260, 140 + std::sin(a - 0.04) * 260);
    cairo_line_to(cr, 120 + std::cos(a + 0.04) * 260, 140 + std::sin(a + 0.04) * 260);
    cairo_close_path(cr);
    SetColor(cr, Col(255, 255, 255), 0.35);
    cairo_fill(cr);
  }
  FillRect(cr, 0, 0, 240, 18, Col(16, 18, 40));
  double w = TextWidth(cr, "READY!", 30);
  DrawTextCentredY(cr, "READY!", 120 - w / 2, 230, 30, Col(255, 255, 255), Col(40, 60, 140), 4.0);
  return WriteOpaquePng(c, path);
}

// The carrier deck seen from above, 240 x 640; the ship waits at picture row 571.
bool Sortie(const std::string& path) {
  const int h = 640;
  Canvas c(240, h);
  cairo_t* cr = c.cr;
  // sea with wave glints
  FillRect(cr, 0, 0, 240, h, Col(24, 60, 120));
  for (int i = 0; i < 260; ++i) {
    double x = std::floor(Hash01(i, 31) * 240), y = std::floor(Hash01(i, 32) * h);
    FillRect(cr, x, y, 3 + std::floor(Hash01(i, 33) * 4), 1, Col(90, 140, 200));
  }
  // wake behind the stern
  for (int i = 0; i < 40; ++i) {
    double y = 620 + i;
    FillRect(cr, 60 - i * 0.6, y, 120 + i * 1.2, 1, Col(220, 236, 246), 0.5 - i * 0.012);
  }
  // the hull: a long deck with a pointed bow
  cairo_new_path(cr);
  cairo_move_to(cr, 120, 30);
  cairo_curve_to(cr, 170, 50, 196, 90, 196, 140);
  cairo_line_to(cr, 196, 620);
  cairo_line_to(cr, 44, 620);
  cairo_line_to(cr, 44, 140);
  cairo_curve_to(cr, 44, 90, 70, 50, 120, 30);
  cairo_close_path(cr);
  SetColor(cr, Col(40, 44, 52));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetColor(cr, Col(96, 100, 108));
  cairo_fill(cr);
  // deck plating
  for (int y = 150; y < 620; y += 24) FillRect(cr, 46, y, 148, 1, Col(84, 88, 96));
  // the island on the right
  FillRect(cr, 200, 300, 22, 90, Col(30, 34, 40), 0.5);
  FillRect(cr, 196, 296, 22, 90, Col(130, 134, 140));
  FillRect(cr, 198, 300, 18, 30, Col(150, 154, 160));
  FillRect(cr, 200, 304, 14, 6, Col(70, 160, 220));
  FillCircle(cr, 207, 350, 5, Col(200, 200, 200));
  // runway: edge lines, centre dashes, launch box and catapult track
  FillRect(cr, 54, 60, 2, 560, Col(236, 236, 226));
  FillRect(cr, 184, 60, 2, 560, Col(236, 236, 226));
  for (int y = 70; y < 540; y += 30) FillRect(cr, 118, y, 4, 16, Col(250, 250, 240));
  FillRect(cr, 119, 300, 2, 300, Col(60, 60, 66));  // catapult slot
  cairo_new_path(cr);
  cairo_rectangle(cr, 98, 562, 44, 48);
  SetColor(cr, Col(250, 210, 60));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    double x = 98 + i * 8;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 616);
    cairo_line_to(cr, x + 4, 610);
    SetColor(cr, Col(250, 210, 60));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // the blast deflector behind the ship
  FillRect(cr, 100, 606, 40, 6, Col(70, 74, 80));
  // deck number near the bow
  double w = TextWidth(cr, "07", 34);
  DrawText(cr, "07", 120 - w / 2, 130, 34, Col(236, 236, 226));
  // lights along the deck edge
  for (int y = 150; y < 620; y += 40) {
    FillCircle(cr, 48, y, 1.5, Col(255, 230, 120));
    FillCircle(cr, 192, y, 1.5, Col(255, 230, 120));
  }
  return WriteOpaquePng(c, path);
}

bool RankingBack(const std::string& path) {
  Canvas c(240, 320);
  cairo_t* cr = c.cr;
  VerticalGradient(cr, 0, 0, 240, 320, {{0, Col(10, 12, 40)}, {0.5, Col(20, 16, 56)}, {1, Col(8, 6, 24)}});
  Stars(cr, 0, 0, 240, 320, 120, 77);
  // a faint planet rim at the bottom right
  FillCircle(cr, 260, 420, 200, Col(30, 40, 90));
  StrokeCircle(cr, 260, 420, 200, Col(90, 120, 220), 2, 0.6);
  return WriteOpaquePng(c, path);
}

// The overlay of the stage results and the ranking, drawn at half opacity; black is
// see-through. A name plate and a wing badge fill the top; the texts of both screens go on
// plain black below them, and the strip where the results' ship rests on its flame
// (x 112 to 224, y 256 to 298, whatever the camera's x) stays clear down to the lower rule.
bool Overlay(const std::string& path) {
  Canvas c(240, 320);
  cairo_t* cr = c.cr;
  Rgb frame = Col(90, 140, 255), glow = Col(160, 200, 255), deep = Col(24, 40, 104);
  cairo_new_path(cr);
  cairo_rectangle(cr, 4.5, 4.5, 231, 311);
  SetColor(cr, frame);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 9.5, 9.5, 221, 301);
  SetColor(cr, glow);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int corner = 0; corner < 4; ++corner) {
    double x = corner % 2 ? 230 : 10, y = corner / 2 ? 310 : 10;
    double dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
    PolyPath(cr, {x, y, x + dx * 16, y, x, y + dy * 16});
    SetColor(cr, frame);
    cairo_fill(cr);
  }
  // the name plate: a bevelled bar with the game's name between two wing marks
  PolyPath(cr, {34, 16, 206, 16, 214, 30, 206, 44, 34, 44, 26, 30});
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 16, 0, 44);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.20, 0.30, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0.5, deep.r, deep.g, deep.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.18, 0.44);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, glow);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const std::string name = "VORLENIX";
  const double nameW = TextWidth(cr, name, 17);
  DrawTextCentredY(cr, name, 120 - nameW / 2, 30, 17, Col(236, 244, 255), deep, 2.0);
  for (int side = 0; side < 2; ++side) {
    const double d = side == 0 ? -1 : 1, x = 120 + d * (nameW / 2 + 8);
    for (int i = 0; i < 3; ++i) {
      PolyPath(cr, {x + d * i * 9, 24, x + d * (i * 9 + 10), 30, x + d * i * 9, 36, x + d * (i * 9 + 4), 30});
      SetColor(cr, Mix(glow, frame, i / 2.0));
      cairo_fill(cr);
    }
  }
  // the rule under the plate
  FillRect(cr, 30, 50, 180, 2, glow);
  // the wing badge between the plate and the texts: dim, since text runs over it
  Rgb badge = Col(40, 62, 132), badgeRim = Col(64, 96, 190);
  for (int side = 0; side < 2; ++side) {
    const double d = side == 0 ? -1 : 1;
    for (int i = 0; i < 4; ++i) {
      const double y = 70 + i * 7, reach = 66 - i * 12;
      PolyPath(cr, {120 + d * 14, y, 120 + d * (14 + reach), y - 4 + i, 120 + d * (14 + reach - 6), y + 4,
                    120 + d * 14, y + 5});
      FillPathOutlined(cr, badge, badgeRim, 1.0);
    }
  }
  cairo_new_path(cr);
  cairo_arc(cr, 120, 84, 15, 0, 2 * M_PI);
  FillPathOutlined(cr, badge, badgeRim, 1.5);
  PolyPath(cr, {120, 72, 124, 82, 134, 84, 124, 87, 120, 97, 116, 87, 106, 84, 116, 82});
  SetColor(cr, badgeRim);
  cairo_fill(cr);
  // the lower rule, below the resting ship's flame
  FillRect(cr, 30, 302, 180, 1, glow);
  PolyPath(cr, {120, 299, 124, 302.5, 120, 306, 116, 302.5});
  SetColor(cr, glow);
  cairo_fill(cr);
  return WriteSpritePng(c, path);
}

}  // namespace

bool GenerateScreenPictures(const std::string& outDir) {
  bool ok = Title(outDir);
  ok = BlinkScreen(outDir + "/jikidetect0.png") && ok;
  ok = SelectScreen(outDir + "/jikidetect1.png", 0) && ok;
  ok = SelectScreen(outDir + "/jikidetect2.png", 1) && ok;
  ok = Sortie(outDir + "/syutugeki.png") && ok;
  ok = RankingBack(outDir + "/back.png") && ok;
  ok = Overlay(outDir + "/back2.png") && ok;
  return ok;
}
