// Picture decoding on any bytes, as LoadImageFile decodes a file: a picture that is taken
// has a size within the kit's limits and buffers of that size.
#include <SDL.h>

#include "kit/image_decode.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzWorkDir();
  TrimLog();
  SDL_RWops* source = SDL_RWFromConstMem(data, (int)size);
  if (!source) return 0;
  kit::Image image;
  const bool ok = kit::DecodePicture(source, "fuzz.png", &image);
  SDL_RWclose(source);
  if (!ok) return 0;
  const long long pixels = (long long)image.width * image.height;
  if (image.width <= 0 || image.height <= 0 || image.width > kit::kMaxPictureSide ||
      image.height > kit::kMaxPictureSide || pixels > kit::kMaxPicturePixels)
    Fail("a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " was taken");
  if ((long long)image.rgb.size() != pixels || (!image.alpha.empty() && (long long)image.alpha.size() != pixels))
    Fail("the picture's buffers do not match its size");
  return 0;
}
