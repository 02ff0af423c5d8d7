// Undoing the per-row filters of a PNG's pixel bytes (none, sub, up, average, Paeth), for
// pictures of 3 or 4 bytes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Undoes filter (0 to 4) on the row of bytes in into out; prior is the row above, already
// undone, or a row of zeros for the first. False for any other filter value.
bool UnfilterRow(int filter, const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t rowBytes,
                 int bytesPerPixel);

}  // namespace kit
