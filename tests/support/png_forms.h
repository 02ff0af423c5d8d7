// PNGs of every form made for tests, chunk by chunk, so a test can damage any part: any
// colour type and bit depth, interlaced or not, every row filter, the image stream split
// over several chunks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngForm {
  int width = 8;
  int height = 8;
  int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int depth = 8;
  bool interlaced = false;
  uint32_t seed = 1;
  bool opaque = false;      // every alpha 255 (or no palette entry transparent)
  int firstFilter = 0;      // row n is filtered with (firstFilter + n) % 5
  int pieces = 1;           // image-data chunks the stream is split over
  int windowBits = 15;      // the window the stream's header declares
};

struct PngChunk {
  std::string type;
  std::string data;
  bool wrongCrc = false;
};

// The chunks of a picture of random pixels of that form: header, palette and transparency
// where the form has them, the image data, the end.
std::vector<PngChunk> PngChunks(const PngForm& form);
// The filtered rows (every pass of an interlaced picture) before they are compressed.
std::string PngFilteredRows(const PngForm& form);
std::string ZlibStream(const std::string& raw, int windowBits);
std::string PngFile(const std::vector<PngChunk>& chunks);
