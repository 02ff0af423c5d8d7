// Decoding picture files: PNG and BMP only, recognised by their own signature, with the size
// in the header checked before the decoder allocates anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/core_private.h"

struct SDL_RWops;

namespace kit {

constexpr long long kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
// Enough of the file's start for either header.
constexpr size_t kPictureHeaderBytes = 26;

enum class PictureFormat { kPng, kBmp };

struct PictureHeader {
  PictureFormat format = PictureFormat::kPng;
  long long width = 0;
  long long height = 0;  // rows, whichever way a BMP stores them
};

// Reads the format and size from the first bytes of a file. False, with the reason in why,
// for anything but a PNG or BMP of an acceptable size.
bool ReadPictureHeader(const uint8_t* bytes, size_t size, PictureHeader* header, std::string* why);

// Decodes a picture into the screen's format; name is used only in the log. False, with a
// log line naming the file, when it is refused or cannot be decoded (also when memory runs
// out). Does not close source.
// The common PNG forms go through the kit's own decoder (png_decode.h), the rest through
// SDL_image.
bool DecodePicture(SDL_RWops* source, const char* name, Image* out);
// The same through SDL_image alone, to hold the kit's own decoder to it in tests.
bool DecodePictureBySdl(SDL_RWops* source, const char* name, Image* out);
bool DecodeImageFile(const char* path, Image* out);

}  // namespace kit
