// PNG (through libpng) and 24-bit BMP writers. No time stamps or other varying
// chunks are written, so the same pixels always give the same bytes.
#include <png.h>

#include <cstdio>

#include "tools/datagen/draw_helpers.h"

static bool WritePng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& px) {
  // Checked before the file is opened, so a bad size leaves an existing file alone, and every row
  // pointer below stays inside px.
  if (w <= 0 || h <= 0 || px.size() != size_t(w) * h * channels) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // libpng reports an error by jumping back to this point, so any failure in the calls below ends
  // in this cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(&px[size_t(y) * w * channels]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

bool WritePngRgba(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  return WritePng(path, w, h, 4, rgba);
}

bool WritePngRgb(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  return WritePng(path, w, h, 3, rgb);
}

// Low byte first, as BMP wants whatever the host's byte order: 0x1234 is stored as 34 12.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

bool WriteBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  if (w <= 0 || h <= 0 || rgb.size() != size_t(w) * h * 3) return false;
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
  const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(h);
  std::vector<uint8_t> b;
  b.reserve(54 + imageBytes);
  b.push_back('B');
  b.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels.
  Put32(b, 54 + imageBytes);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);  // BITMAPINFOHEADER
  Put32(b, uint32_t(w));
  Put32(b, uint32_t(h));  // positive: rows stored bottom-up
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // no compression
  Put32(b, imageBytes);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* row = &rgb[size_t(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      // BMP stores blue first, so the RGB input is reversed.
      b.push_back(row[x * 3 + 2]);
      b.push_back(row[x * 3 + 1]);
      b.push_back(row[x * 3]);
    }
    for (uint32_t p = uint32_t(w) * 3; p < rowBytes; ++p) b.push_back(0);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // The file is closed even after a short write, and both results count.
  return (std::fclose(f) == 0) && ok;
}
