// Picture files made for tests: real PNGs of any size (made quickly, all rows transparent
// black), PNG and BMP headers with chosen sizes, and files of other formats.
#pragma once

#include <cstdint>
#include <string>

// A complete, valid RGBA PNG of width x height whose pixels are all 0.
std::string PngOfSize(uint32_t width, uint32_t height);
// A PNG of only its signature, the header chunk claiming width x height (read as the raw
// 32-bit fields) and the end chunk: 45 bytes, no pixel data.
std::string PngHeaderOnly(uint32_t width, uint32_t height);
// A 24-bit BMP file header and info header claiming width x height (signed, as BMP stores
// them), followed by pixels bytes of pixel data.
std::string BmpOfSize(int32_t width, int32_t height, size_t pixels);
// A 24-bit BMP whose 2 x 2 pixels are red, green (top row), blue, white, stored top-down.
std::string TopDownBmp();
