/*
 * Builds PNG data by computation from a PngForm, so a form and its seed determine the picture.
 * Samples are drawn pixel by pixel, packed into rows, filtered, deflated and cut into chunks. The
 * chunks stay separate until PngFile adds lengths and checksums, so a test can alter a chunk's
 * data and still get a matching checksum, or ask for a wrong one. Nothing here checks that the
 * colour type and depth are a pair PNG allows.
 */
#include "tests/support/png_forms.h"

#include <zlib.h>

#include <cstdlib>

namespace {

void Put32(std::string* s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s->push_back((char)(v >> shift));
}

int Channels(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

uint32_t Next(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  // The low bits of such a generator repeat after short periods, so they are dropped; the 24 left
  // still cover a 16-bit sample.
  return *state >> 8;
}

// Samples of one pixel: mostly runs of a few colours with alpha 0 or full, some of anything.
void PixelSamples(const PngForm& form, int x, int y, uint32_t* samples) {
  // The state starts from the pixel's position, not from the pixel before, so an interlaced form
  // visits pixels in another order yet holds the same picture as the plain one.
  uint32_t state = form.seed * 7919u + (uint32_t)(y * form.width + x) * 2654435761u;
  Next(&state);
  const uint32_t top = (1u << form.depth) - 1;
  const int channels = Channels(form.colourType);
  const bool wild = Next(&state) % 4 == 0;
  for (int c = 0; c < channels; c++) {
    uint32_t v = wild ? Next(&state) & top : (uint32_t)((x / 3 + y / 2 + c * 5) * 37) & top;
    // Keeps indexes inside the palette that PngChunks writes: at depth 8 it has 200 entries, so
    // 210 becomes 10. At smaller depths every index exists and nothing changes.
    if (form.colourType == 3) v %= (top < 200 ? top + 1 : 200);
    samples[c] = v;
  }
  const bool hasAlpha = form.colourType == 4 || form.colourType == 6;
  if (hasAlpha) {
    uint32_t& a = samples[channels - 1];
    const uint32_t pick = Next(&state) % 8;
    a = form.opaque || pick < 4 ? top : pick < 6 ? 0 : Next(&state) & top;
  }
}

// The bytes of one row of the picture's pixels (columns x0, x0 + step, ...).
std::string RowBytes(const PngForm& form, int y, int x0, int step) {
  const int channels = Channels(form.colourType);
  std::string row;
  uint32_t bits = 0;
  int held = 0;
  for (int x = x0; x < form.width; x += step) {
    uint32_t samples[4];
    PixelSamples(form, x, y, samples);
    for (int c = 0; c < channels; c++) {
      if (form.depth == 16) {
        row.push_back((char)(samples[c] >> 8));
        row.push_back((char)samples[c]);
      } else {
        bits = bits << form.depth | samples[c];
        held += form.depth;
        // Depths 1, 2, 4 and 8 divide 8, so the count lands on it exactly and no sample straddles
        // two bytes.
        if (held == 8) {
          row.push_back((char)bits);
          bits = 0;
          held = 0;
        }
      }
    }
  }
  // Leftover samples go to the high end of the last byte: three 1-bit samples 101 are shifted by 5
  // to 10100000.
  if (held) row.push_back((char)(bits << (8 - held)));
  return row;
}

int Paeth(int a, int b, int c) {
  // These are the distances from a + b - c to a, b and c, with the common terms cancelled. For 10,
  // 20 and 15 they are 5, 5 and 0, so c is chosen. Ties go to a, then b, as PNG requires.
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

std::string Filter(int filter, const std::string& row, const std::string& prior, int bpp) {
  std::string out(1, (char)filter);
  for (size_t i = 0; i < row.size(); i++) {
    const int x = (uint8_t)row[i];
    const int a = i >= (size_t)bpp ? (uint8_t)row[i - bpp] : 0;
    const int b = prior.empty() ? 0 : (uint8_t)prior[i];
    const int c = i >= (size_t)bpp && !prior.empty() ? (uint8_t)prior[i - bpp] : 0;
    const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
    // The difference wraps modulo 256, as the decoder's addition does: 5 - 10 is stored as 251.
    out.push_back((char)(x - predicted));
  }
  return out;
}

}  // namespace

std::string PngFilteredRows(const PngForm& form) {
  // Rounded up, so pixels smaller than a byte are filtered against the byte before: 1-bit grey
  // gives 1, 16-bit RGB gives 6.
  const int bpp = (Channels(form.colourType) * form.depth + 7) / 8;
  struct Pass {
    int x0, y0, dx, dy;
  };
  const Pass whole[] = {{0, 0, 1, 1}};
  const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const Pass* passes = form.interlaced ? adam7 : whole;
  const int passCount = form.interlaced ? 7 : 1;
  std::string raw;
  int n = form.firstFilter;
  for (int p = 0; p < passCount; p++) {
    // A pass without columns must add nothing, not even filter bytes. At width 4 this drops the
    // second pass, which starts at column 4.
    if (passes[p].x0 >= form.width) continue;
    // Each pass is filtered as a picture of its own, so its first row has no row above. The filter
    // number n runs on across passes.
    std::string prior;
    for (int y = passes[p].y0; y < form.height; y += passes[p].dy) {
      const std::string row = RowBytes(form, y, passes[p].x0, passes[p].dx);
      raw += Filter(n++ % 5, row, prior, bpp);
      prior = row;
    }
  }
  return raw;
}

std::string ZlibStream(const std::string& raw, int windowBits) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so a single deflate call can finish the stream.
  std::string out(deflateBound(&z, (uLong)raw.size()) + 16, '\0');
  z.next_in = (Bytef*)raw.data();
  z.avail_in = (uInt)raw.size();
  z.next_out = (Bytef*)&out[0];
  z.avail_out = (uInt)out.size();
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

std::vector<PngChunk> PngChunks(const PngForm& form) {
  std::vector<PngChunk> chunks;
  std::string ihdr;
  Put32(&ihdr, (uint32_t)form.width);
  Put32(&ihdr, (uint32_t)form.height);
  ihdr += std::string{(char)form.depth, (char)form.colourType, 0, 0, (char)(form.interlaced ? 1 : 0)};
  chunks.push_back({"IHDR", ihdr});
  if (form.colourType == 3) {
    const int entries = form.depth == 8 ? 200 : 1 << form.depth;
    std::string palette, alpha;
    uint32_t state = form.seed;
    for (int i = 0; i < entries * 3; i++) palette.push_back((char)Next(&state));
    chunks.push_back({"PLTE", palette});
    if (!form.opaque) {
      // Covers only the first half of the palette; PNG takes entries beyond the end of tRNS as
      // opaque.
      for (int i = 0; i < entries / 2; i++) alpha.push_back((char)(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : 90 + i));
      chunks.push_back({"tRNS", alpha});
    }
  }
  const std::string stream = ZlibStream(PngFilteredRows(form), form.windowBits);
  // The added 1 keeps the step above zero and the count within form.pieces: 100 bytes in 4 pieces
  // gives 26, 26, 26 and 22. A very short stream may give fewer chunks.
  const size_t piece = stream.size() / (size_t)form.pieces + 1;
  for (size_t at = 0; at < stream.size(); at += piece) chunks.push_back({"IDAT", stream.substr(at, piece)});
  chunks.push_back({"IEND", ""});
  return chunks;
}

std::string PngFile(const std::vector<PngChunk>& chunks) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  for (const PngChunk& c : chunks) {
    Put32(&png, (uint32_t)c.data.size());
    const std::string typed = c.type + c.data;
    png += typed;
    // The checksum covers type and data but not the length; flipping its lowest bit is enough to
    // make it wrong.
    Put32(&png, (uint32_t)crc32(0, (const Bytef*)typed.data(), (uInt)typed.size()) ^ (c.wrongCrc ? 1u : 0u));
  }
  return png;
}
