// Bringing the window's copy of a screen up to date: the band of changed rows tells what goes
// to the X server, so a row missed there stays wrong on the window until the next change.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/changed_rows.h"

namespace {

constexpr int kScreenWidth = 12;  // pixels a screen row holds
constexpr int kWidth = 10;        // pixels shown of each row
constexpr int kHeight = 8;
constexpr int kPitch = 48;        // bytes between the copy's rows: 8 bytes beyond the shown ones
constexpr uint8_t kPadding = 0xA5;

struct Change {
  int x, y;
};

struct BandCase {
  const char* what;
  std::vector<Change> changes;
  int first, last;
};

uint32_t Pixel(int x, int y) { return 0x010203u * (uint32_t)(y * kScreenWidth + x + 1); }

TEST(ChangedRows, TheBandSpansExactlyTheRowsThatDiffer) {
  const BandCase cases[] = {
      {"a frame like the last", {}, 0, 0},
      {"one pixel in the middle", {{4, 3}}, 3, 4},
      {"the first and last pixel of the last row", {{0, 7}, {9, 7}}, 7, 8},
      {"the first row and a later one", {{9, 0}, {2, 5}}, 0, 6},
      {"only beyond the shown width", {{10, 2}, {11, 6}}, 0, 0},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> screen(kScreenWidth * kHeight);
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kScreenWidth; x++) screen[y * kScreenWidth + x] = Pixel(x, y);
    std::vector<uint8_t> copy(kPitch * kHeight, kPadding);
    kit::CopyChangedRows(copy.data(), kPitch, screen.data(), kScreenWidth, kWidth, kHeight);
    for (const Change& ch : c.changes) screen[ch.y * kScreenWidth + ch.x] ^= 0x00FFFFFFu;

    const kit::RowBand band = kit::CopyChangedRows(copy.data(), kPitch, screen.data(), kScreenWidth, kWidth, kHeight);
    EXPECT_EQ(band.first, c.first);
    EXPECT_EQ(band.last, c.last);
    EXPECT_EQ(band.Empty(), c.first == c.last);
    for (int y = 0; y < kHeight; y++) {
      const uint8_t* row = copy.data() + y * kPitch;
      for (int x = 0; x < kWidth; x++) {
        uint32_t got;
        std::memcpy(&got, row + 4 * x, 4);
        ASSERT_EQ(got, screen[y * kScreenWidth + x]) << "pixel " << x << "," << y;
      }
      for (int i = 4 * kWidth; i < kPitch; i++) ASSERT_EQ(row[i], kPadding) << "padding byte " << i << " of row " << y;
    }
  }
}

TEST(ChangedRows, AFreshCopyTakesEveryRow) {
  std::vector<uint32_t> screen(kScreenWidth * kHeight, 0x00123456u);
  std::vector<uint8_t> copy(kPitch * kHeight, 0);
  const kit::RowBand band = kit::CopyChangedRows(copy.data(), kPitch, screen.data(), kScreenWidth, kWidth, kHeight);
  EXPECT_EQ(band.first, 0);
  EXPECT_EQ(band.last, kHeight);
}

// Two frames drawn in turn: the band between the one shown and the next is what goes up.
TEST(ChangedRows, TheBandBetweenTwoFramesSpansTheirDifferences) {
  const BandCase cases[] = {
      {"two frames alike", {}, 0, 0},
      {"one pixel in the middle", {{4, 3}}, 3, 4},
      {"the first pixel of the first row", {{0, 0}}, 0, 1},
      {"the last pixel of the last row", {{kWidth - 1, kHeight - 1}}, kHeight - 1, kHeight},
      {"two rows apart, the rows between alike", {{3, 1}, {3, 6}}, 1, 7},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> shown(kWidth * kHeight);
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) shown[y * kWidth + x] = Pixel(x, y);
    std::vector<uint32_t> next = shown;
    for (const Change& ch : c.changes) next[ch.y * kWidth + ch.x] ^= 0x00FFFFFFu;
    const kit::RowBand band = kit::ChangedRows(shown.data(), next.data(), kWidth, kHeight);
    EXPECT_EQ(band.first, c.first);
    EXPECT_EQ(band.last, c.last);
  }
}

}  // namespace
