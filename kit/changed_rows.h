// Bringing a copy of a screen up to date row by row, for presenting only what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kit {

// The rows [first, last) that differed between a copy and the screen; empty when none did.
struct RowBand {
  int first = 0;
  int last = 0;
  bool Empty() const { return first >= last; }
};

// Makes the top-left width x height pixels of a copy (rows pitchBytes apart) equal to the
// screen's (rows screenWidth pixels apart), copying only the rows that differ, and returns the
// band they span.
inline RowBand CopyChangedRows(uint8_t* copy, size_t pitchBytes, const uint32_t* screen, int screenWidth,
                               int width, int height) {
  RowBand band{height, 0};
  const size_t rowBytes = (size_t)width * sizeof(uint32_t);
  for (int y = 0; y < height; y++) {
    const uint32_t* from = screen + (size_t)y * screenWidth;
    uint8_t* to = copy + (size_t)y * pitchBytes;
    if (std::memcmp(to, from, rowBytes) == 0) continue;
    std::memcpy(to, from, rowBytes);
    if (y < band.first) band.first = y;
    band.last = y + 1;
  }
  if (band.last == 0) band.first = 0;
  return band;
}

// The rows [first, last) where two frames of width x height pixels (rows width apart) differ.
inline RowBand ChangedRows(const uint32_t* a, const uint32_t* b, int width, int height) {
  const size_t rowBytes = (size_t)width * sizeof(uint32_t);
  int first = 0, last = height;
  while (first < last && std::memcmp(a + (size_t)first * width, b + (size_t)first * width, rowBytes) == 0) first++;
  while (last > first && std::memcmp(a + (size_t)(last - 1) * width, b + (size_t)(last - 1) * width, rowBytes) == 0)
    last--;
  return first < last ? RowBand{first, last} : RowBand{0, 0};
}

}  // namespace kit
