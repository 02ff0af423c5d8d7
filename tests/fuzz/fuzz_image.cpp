// Picture decoding on any bytes, as LoadImageFile decodes a file: a picture that is taken
// has a size within the kit's limits and buffers of that size. Whatever the kit's own PNG
// decoder takes, SDL_image takes too, with the same pixels; the bytes are tried as they are
// and with every chunk's checksum made right, so that the fuzzer gets past the checksums to
// the image stream and the rows.
#include <SDL.h>
#include <libdeflate.h>

#include <cstring>
#include <string>

#include "kit/image_decode.h"
#include "kit/png_decode.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckTaken(const kit::Image& image) {
  const long long pixels = (long long)image.width * image.height;
  if (image.width <= 0 || image.height <= 0 || image.width > kit::kMaxPictureSide ||
      image.height > kit::kMaxPictureSide || pixels > kit::kMaxPicturePixels)
    Fail("a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " was taken");
  if ((long long)image.rgb.size() != pixels || (!image.alpha.empty() && (long long)image.alpha.size() != pixels))
    Fail("the picture's buffers do not match its size");
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The same bytes with the checksum of every whole chunk made right.
std::string WithRightChecksums(const uint8_t* data, size_t size) {
  std::string file((const char*)data, size);
  for (size_t at = 8; size - at >= 12;) {
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) break;
    const uint32_t crc = libdeflate_crc32(0, data + at + 4, 4 + (size_t)length);
    for (int i = 0; i < 4; i++) file[at + 8 + length + i] = (char)(crc >> (24 - 8 * i));
    at += 12 + (size_t)length;
  }
  return file;
}

bool SamePlanes(const kit::Image& a, const kit::Image& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb && a.alpha == b.alpha;
}

// The kit's decode of the file is SDL_image's: both refuse it, or both take it with the same
// pixels; and where the kit's own decoder takes it alone, it is the same again.
void CompareWithSdl(const std::string& file) {
  kit::Image mine, sdl, own;
  bool decoded[2];
  for (int k = 0; k < 2; k++) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), (int)file.size());
    if (!source) return;
    decoded[k] = k == 0 ? kit::DecodePicture(source, "fuzz.png", &mine)
                        : kit::DecodePictureBySdl(source, "fuzz.png", &sdl);
    SDL_RWclose(source);
  }
  if (decoded[0] != decoded[1])
    Fail(decoded[0] ? "the kit took a PNG that SDL_image refuses" : "the kit refused a PNG that SDL_image takes");
  if (decoded[0] && !SamePlanes(mine, sdl)) Fail("the kit and SDL_image differ in the pixels");
  if (!kit::DecodePlainPng((const uint8_t*)file.data(), file.size(), &own)) return;
  CheckTaken(own);
  if (!decoded[1]) Fail("the kit's own decoder took a PNG that SDL_image refuses");
  if (!SamePlanes(own, sdl)) Fail("the kit's own decoder and SDL_image differ in the pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzWorkDir();
  TrimLog();
  SDL_RWops* source = SDL_RWFromConstMem(data, (int)size);
  if (!source) return 0;
  kit::Image image;
  const bool ok = kit::DecodePicture(source, "fuzz.png", &image);
  SDL_RWclose(source);
  if (ok) CheckTaken(image);
  if (size < 8 || std::memcmp(data, "\x89PNG", 4) != 0) return 0;
  CompareWithSdl(std::string((const char*)data, size));
  CompareWithSdl(WithRightChecksums(data, size));
  return 0;
}
