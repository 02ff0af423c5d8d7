// The plain PNG decoder. It takes a file only where the general decoder would take it and
// give the same pixels: all of the header's fields in the forms handled here, every chunk it
// reads with the right checksum, no chunk that could change the pixels (a palette or a
// transparent colour), and an image stream that inflates, checksum and all, to exactly the
// rows the header promises. Anything else is declined, never refused, so that a damaged file
// fails with the same words as before.
#include "kit/png_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "kit/image_decode.h"
#include "kit/png_unfilter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger ancillary chunks draw warnings from the general decoder; such files are its own.
constexpr uint32_t kMaxSideChunk = 8000000;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Layout {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;
  // The image stream, in pieces as the chunks hold it.
  std::vector<std::pair<const uint8_t*, size_t>> pieces;
  size_t streamBytes = 0;
};

// The file holds every chunk from at whole, up to the end chunk. (The general decoder stops
// reading once it has its rows; neither does this look into them.)
bool WholeToTheEnd(const uint8_t* file, size_t size, size_t at) {
  for (;;) {
    if (size - at < 12) return false;
    const uint32_t length = BigEndian32(file + at);
    if (length > 0x7FFFFFFFu || size - at - 12 < length) return false;
    if (std::memcmp(file + at + 4, "IEND", 4) == 0) return true;
    at += 12 + (size_t)length;
  }
}

// Walks the chunks up to the end of the image stream's chunks; false for anything that is
// not plainly one of the forms handled here.
bool ReadLayout(const uint8_t* file, size_t size, Layout* png) {
  if (size < 8 + 25 || std::memcmp(file, kSignature, 8) != 0) return false;
  size_t at = 8;
  bool header = false;
  for (;;) {
    if (size - at < 12) return false;
    const uint32_t length = BigEndian32(file + at);
    const uint8_t* type = file + at + 4;
    if (length > 0x7FFFFFFFu || size - at - 12 < length) return false;
    for (int i = 0; i < 4; i++)
      if (!IsLetter(type[i])) return false;
    const bool isData = std::memcmp(type, "IDAT", 4) == 0;
    if (!png->pieces.empty() && !isData) return WholeToTheEnd(file, size, at);
    if (BigEndian32(type + 4 + length) != libdeflate_crc32(0, type, 4 + (size_t)length)) return false;
    const uint8_t* data = type + 4;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      const long long width = BigEndian32(data), height = BigEndian32(data + 4);
      const uint8_t depth = data[8], colour = data[9];
      if (depth != 8 || (colour != 2 && colour != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
      if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
          width * height > kMaxPicturePixels)
        return false;
      png->width = (int)width;
      png->height = (int)height;
      png->bytesPerPixel = colour == 6 ? 4 : 3;
      header = true;
    } else if (isData) {
      png->pieces.emplace_back(data, (size_t)length);
      png->streamBytes += length;
    } else if (!(type[0] & 0x20) || std::memcmp(type, "tRNS", 4) == 0 || length > kMaxSideChunk) {
      // A critical chunk (a palette, the end before any image data, one unknown) or a
      // transparent colour.
      return false;
    }
    at += 12 + (size_t)length;
  }
}

struct DecompressorHolder {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~DecompressorHolder() {
    if (d) libdeflate_free_decompressor(d);
  }
};

// Inflates the stream into raw, which holds exactly its rows; false unless it is one whole
// zlib stream that gives exactly that many bytes and nothing after it.
bool Inflate(const Layout& png, const uint8_t* stream, uint8_t* raw, size_t rawBytes) {
  if (png.streamBytes < 2) return false;
  // A declared window smaller than the picture could be refused by a decoder that keeps
  // only that much; such a stream is left to the general one.
  const int windowBits = (stream[0] >> 4) + 8;
  if (windowBits < 15 && rawBytes > ((size_t)1 << windowBits)) return false;
  DecompressorHolder inflater;
  if (!inflater.d) return false;
  size_t usedIn = 0, gotOut = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress_ex(inflater.d, stream, png.streamBytes, raw, rawBytes, &usedIn, &gotOut);
  return result == LIBDEFLATE_SUCCESS && usedIn == png.streamBytes && gotOut == rawBytes;
}

// One row of RGBA bytes into the planes; alpha of all rows so far is and-ed into allAlpha.
void SplitRgba(const uint8_t* px, int width, uint32_t* rgb, uint8_t* alpha, uint8_t* allAlpha) {
  int x = 0;
  uint8_t all = *allAlpha;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi32(0xFF);
  const __m128i middle = _mm_set1_epi32(0xFF00);
  __m128i allWide = _mm_set1_epi8((char)0xFF);
  for (; x + 16 <= width; x += 16) {
    __m128i a[4];
    for (int k = 0; k < 4; k++) {
      // Bytes R G B A, read as one number: A << 24 | B << 16 | G << 8 | R.
      const __m128i p = _mm_loadu_si128((const __m128i*)(px + 4 * (x + 4 * k)));
      const __m128i r = _mm_slli_epi32(_mm_and_si128(p, low), 16);
      const __m128i g = _mm_and_si128(p, middle);
      const __m128i b = _mm_and_si128(_mm_srli_epi32(p, 16), low);
      _mm_storeu_si128((__m128i*)(rgb + x + 4 * k), _mm_or_si128(_mm_or_si128(r, g), b));
      a[k] = _mm_srli_epi32(p, 24);
    }
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a[0], a[1]), _mm_packs_epi32(a[2], a[3]));
    _mm_storeu_si128((__m128i*)(alpha + x), bytes);
    allWide = _mm_and_si128(allWide, bytes);
  }
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(allWide, _mm_set1_epi8((char)0xFF))) != 0xFFFF) all = 0;
#endif
  for (; x < width; x++) {
    const uint8_t* p = px + 4 * x;
    rgb[x] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    alpha[x] = p[3];
    all &= p[3];
  }
  *allAlpha = all;
}

// One row of RGB bytes into the colour plane; each pixel but the last is read as four bytes.
void SplitRgb(const uint8_t* px, int width, uint32_t* rgb) {
  int x = 0;
  for (; x + 1 < width; x++, px += 3) {
    uint32_t v;
    std::memcpy(&v, px, 4);  // R | G << 8 | B << 16 | the next pixel's R << 24
    rgb[x] = (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
  }
  rgb[x] = (uint32_t)px[0] << 16 | (uint32_t)px[1] << 8 | px[2];
}

}  // namespace

bool DecodePlainPng(const uint8_t* file, size_t size, Image* out) {
  try {
    Layout png;
    if (!ReadLayout(file, size, &png)) return false;
    const size_t rowBytes = (size_t)png.width * png.bytesPerPixel;
    const size_t rawBytes = (rowBytes + 1) * png.height;
    // Deflate packs at most about 1032 bytes into one: a stream far too short for its rows is
    // left to the general decoder before the rows' memory is taken for it.
    if (png.streamBytes < rawBytes / 2048) return false;
    // One piece is inflated where it lies; several are joined first.
    std::unique_ptr<uint8_t[]> joined;
    const uint8_t* stream = png.pieces.empty() ? nullptr : png.pieces[0].first;
    if (png.pieces.size() > 1) {
      joined.reset(new uint8_t[png.streamBytes]);
      size_t at = 0;
      for (const auto& piece : png.pieces) {
        std::memcpy(joined.get() + at, piece.first, piece.second);
        at += piece.second;
      }
      stream = joined.get();
    }
    // The filtered rows are inflated into the end of the colour plane's own memory and the
    // colours written from its start, a row at a time. The rows still to be read never begin
    // before the colours written so far end: either each filtered row is longer than a row
    // of colours and they start at the plane's start (RGBA), or each is shorter and they end
    // at its end (RGB). So the picture's memory is touched once, not twice.
    const size_t count = (size_t)png.width * png.height;
    const size_t words = std::max(count, (rawBytes + 3) / 4);
    std::vector<uint32_t> rgb(words);
    uint8_t* raw = (uint8_t*)rgb.data() + (words * 4 - rawBytes);
    if (!stream || !Inflate(png, stream, raw, rawBytes)) return false;
    joined.reset();

    std::vector<uint8_t> alpha(png.bytesPerPixel == 4 ? count : 0);
    std::vector<uint8_t> rows(3 * rowBytes, 0);  // the row above (zeros for the first), this one
    uint8_t* prior = rows.data();
    uint8_t* row = rows.data() + rowBytes;
    uint8_t allAlpha = 255;
    for (int y = 0; y < png.height; y++) {
      const uint8_t* in = raw + (size_t)y * (rowBytes + 1);
      if (!UnfilterRow(in[0], in + 1, prior, row, rowBytes, png.bytesPerPixel)) return false;
      uint32_t* rgbRow = rgb.data() + (size_t)y * png.width;
      if (png.bytesPerPixel == 4)
        SplitRgba(row, png.width, rgbRow, alpha.data() + (size_t)y * png.width, &allAlpha);
      else
        SplitRgb(row, png.width, rgbRow);
      if (y == 0) prior = rows.data() + 2 * rowBytes;
      std::swap(prior, row);
    }
    rgb.resize(count);
    out->width = png.width;
    out->height = png.height;
    out->rgb = std::move(rgb);
    if (allAlpha != 255) out->alpha = std::move(alpha);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace kit
