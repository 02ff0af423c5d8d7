// The hit flash: a bright rim along the outline and a faint tint inside.
#include "tools/datagen/hit_flash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const Rgb kRim = Col(255, 246, 220);  // warm white, like the spark of a hit
constexpr double kRimLight = 0.9;     // how far the outermost pixels go toward it

// Alpha as the transparency test of the flash sees it: inside the sprite or not.
bool Solid(uint32_t p) { return (p >> 24) >= 128; }

}  // namespace

void MakeHitFlash(Canvas& c, int x0, int y0, int w, int h, double rimWidth, double tint) {
  c.Flush();
  std::vector<uint32_t> src(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) src[size_t(y) * w + x] = c.Row(y0 + y)[x0 + x];
  const int reach = int(std::ceil(rimWidth)) + 1;
  auto solidAt = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && Solid(src[size_t(y) * w + x]);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[size_t(y) * w + x];
      const int a = p >> 24;
      if (a == 0) continue;
      // Distance from this pixel to the nearest one outside the sprite.
      double d = reach + 1.0;
      if (!Solid(p)) {
        d = 0.0;
      } else {
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx)
            if (!solidAt(x + dx, y + dy)) d = std::min(d, std::hypot(double(dx), double(dy)));
      }
      // Full light on the outermost pixel, fading out across the rim.
      const double rim = d <= 1.0 ? kRimLight : kRimLight * Clamp01(1.0 - (d - 1.0) / rimWidth);
      const double k = std::max(rim, tint);
      const double target[3] = {kRim.b * a, kRim.g * a, kRim.r * a};  // premultiplied, B G R order
      uint32_t out = p & 0xFF000000u;
      for (int ch = 0; ch < 3; ++ch) {
        const double v = ((p >> (8 * ch)) & 255) * (1.0 - k) + target[ch] * k;
        out |= uint32_t(std::clamp<long>(std::lround(v), 0, a)) << (8 * ch);
      }
      c.Row(y0 + y)[x0 + x] = out;
    }
  cairo_surface_mark_dirty(c.surface);
}
