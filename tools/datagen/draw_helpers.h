// Small drawing toolkit shared by the picture generators: a cairo canvas, colours,
// deterministic noise, and the writers that turn a canvas into the game's files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
  double r, g, b;  // 0..1
};

// Colour from 0..255 components.
constexpr Rgb Col(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black
// v held to [0, 1].
double Clamp01(double v);

// An ARGB32 cairo surface and its context. Cairo holds premultiplied pixels.
struct Canvas {
  int w = 0, h = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  uint32_t* Row(int y);  // premultiplied ARGB32 words
  void Flush();
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void FillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void StrokeCircle(cairo_t* cr, double x, double y, double r, Rgb c, double lineWidth, double alpha = 1.0);
void FillRadial(cairo_t* cr, double x, double y, double r, Rgb inner, double innerAlpha, Rgb outer,
                double outerAlpha);
// Closed polygon from x,y pairs.
void PolyPath(cairo_t* cr, const std::vector<double>& pts);
// Polygon given for the right half (x >= 0), mirrored about x = 0; points run from top to bottom.
void MirrorPath(cairo_t* cr, const std::vector<double>& rightHalf);
void FillPathOutlined(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth);
// Starts a new path: the ellipse centred on (x, y) with radii rx, ry.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void DrawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb c,
              bool bold = true, const char* face = "DejaVu Sans");
// Text whose left edge is x and whose visual middle is y.
void DrawTextCentredY(cairo_t* cr, const std::string& text, double x, double midY, double size, Rgb fill,
                      Rgb outline, double outlineWidth, const char* face = "DejaVu Sans");
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold = true,
                 const char* face = "DejaVu Sans");

// Deterministic noise.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Smooth value noise in 0..1, tiling with the given period (in lattice cells).
double TileNoise(double x, double y, int period, uint32_t seed);

// A cell of a sheet: runs draw with the context translated to the cell's centre and
// rotated so that +x points along angleDeg, angles counter-clockwise on the screen
// (0 right, 90 up). The design is drawn facing +x.
void DrawRotatedCell(cairo_t* cr, double cellX, double cellY, double cellW, double cellH, double angleDeg,
                     const std::function<void(cairo_t*)>& design, double pivotX = -1, double pivotY = -1);

// Writers. A sprite sheet is written RGBA: see-through pixels become (0,0,0,0) and
// every visible pixel keeps a colour that is never pure black.
bool WriteSpritePng(Canvas& c, const std::string& path);
// An opaque picture is written RGB, composed over black.
bool WriteOpaquePng(Canvas& c, const std::string& path);
bool WriteOpaqueBmp(Canvas& c, const std::string& path);
// Raw writers on straight (not premultiplied) 8-bit pixels.
bool WritePngRgba(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
bool WritePngRgb(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
bool WriteBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
// Straight RGBA of a canvas (un-premultiplied).
std::vector<uint8_t> CanvasRgba(Canvas& c);
