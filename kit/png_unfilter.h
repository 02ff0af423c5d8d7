// Undoing the per-row filters of a PNG's pixel bytes (none, sub, up, average, Paeth), for
// pictures of 3 or 4 bytes a pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit {

// Undoes filter (0 to 4) on one row in place; prior is the row above, already undone, or a
// row of zeros for the first. False for any other filter value.
bool UnfilterRow(int filter, uint8_t* row, const uint8_t* prior, size_t rowBytes, int bytesPerPixel);

}  // namespace kit
