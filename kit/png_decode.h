// Our own decoder for the PNG forms the game's pictures come in: 8-bit RGB or RGBA, not
// interlaced, intact. The whole image stream is inflated in one call and written straight
// into the kit's planes. Every other PNG, and any file with the least thing amiss, is left
// to the general decoder, which takes or refuses it (and logs why) as it always has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/core_private.h"

namespace kit {

// Decodes file's bytes into out and returns true when the file is such a PNG; false, with
// out untouched, for anything else and when memory runs short.
bool DecodePlainPng(const uint8_t* file, size_t size, Image* out);

}  // namespace kit
