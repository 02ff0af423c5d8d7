// A screen drawing into memory the window lends it: its pixels must move over whole, the two
// screens' frames trade places at each present, and the pixels must survive the memory going.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/screen_pixels.h"

namespace {

TEST(ScreenPixels, LentMemoryTakesThePixelsAndGivesThemBack) {
  kit::ScreenPixels p;
  p.assign(6, 7u);
  p[2] = 9u;
  std::vector<uint32_t> lent(6, 0xDEADu);
  p.Lend(lent.data(), lent.size());
  EXPECT_TRUE(p.Lent());
  EXPECT_EQ(p.data(), lent.data());
  EXPECT_EQ(lent, (std::vector<uint32_t>{7, 7, 9, 7, 7, 7}));
  p[0] = 1u;  // drawn straight into the lent memory
  EXPECT_EQ(lent[0], 1u);
  p.Reclaim();
  lent.assign(6, 0u);  // the memory goes; the pixels stay
  EXPECT_FALSE(p.Lent());
  EXPECT_EQ(std::vector<uint32_t>(p.begin(), p.end()), (std::vector<uint32_t>{1, 7, 9, 7, 7, 7}));
}

TEST(ScreenPixels, SwappedScreensTradeTheirMemory) {
  std::vector<uint32_t> a(4, 1u), b(4, 2u);
  kit::ScreenPixels visible, back;
  visible.assign(4, 0u);
  back.assign(4, 0u);
  visible.Lend(a.data(), 4);
  back.Lend(b.data(), 4);
  back[3] = 5u;
  visible.swap(back);
  EXPECT_EQ(visible.data(), b.data());
  EXPECT_EQ(back.data(), a.data());
  EXPECT_EQ(visible[3], 5u);
}

TEST(ScreenPixels, CopiesKeepTheirOwnMemory) {
  std::vector<uint32_t> lent(3, 0u);
  kit::ScreenPixels p;
  p.assign(3, 4u);
  p.Lend(lent.data(), 3);
  kit::ScreenPixels copy = p;
  EXPECT_FALSE(copy.Lent());
  EXPECT_NE(copy.data(), lent.data());
  EXPECT_TRUE(copy == p);
  // Copied onto lent memory of the same size, the pixels land in that memory.
  kit::ScreenPixels other;
  other.assign(3, 8u);
  p = other;
  EXPECT_TRUE(p.Lent());
  EXPECT_EQ(lent, (std::vector<uint32_t>{8, 8, 8}));
}

}  // namespace
