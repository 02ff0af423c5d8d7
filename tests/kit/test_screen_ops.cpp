// Two frames with the same list of draws since their clearing are taken to be alike without
// comparing their pixels, and the window is then sent nothing: any draw that can change a
// pixel must make the lists differ, or a changed frame would never reach the window.
#include <gtest/gtest.h>

#include <vector>

#include "kit/internal.h"
#include "tests/kit/kit_fixture.h"

namespace {

// A frame of every kind of draw; each case changes one thing of it.
struct Frame {
  int imageX = 2;
  int opacity = 128;
  int transparent = 0;
  int dotColor = 0xFFFFFF;
  const char* text = "A";
  bool cleared = true;
  bool loadBefore = false;  // an image loaded just before the frame
  int extraDots = 0;
};

struct OpsCase {
  const char* what;
  Frame second;
  bool alike;
};

class ScreenOpsTest : public KitTest {
 protected:
  void Draw(const Frame& f) {
    if (f.loadBefore) {
      ASSERT_GE(Load("one.png"), 0);
    }
    if (f.cleared) ClearTarget();
    DrawImage(f.imageX, 1, quad_, f.transparent);
    SetBlendMode(kBlendAlpha, f.opacity);
    DrawImagePart(3, 3, 0, 0, 2, 2, alpha_, 1, 0);
    SetBlendMode(kBlendNone, 255);
    DrawRect(8, 8, 12, 10, 0x123456, 1);
    DrawDot(1, 1, f.dotColor);
    for (int n = 0; n < f.extraDots; n++) DrawDot(1, 1, f.dotColor);
    DrawTextAt(0, 0, f.text, 0xFFFFFF, 0);
  }
  static std::vector<uint32_t> Pixels() {
    return std::vector<uint32_t>(kit::BackScreen().pixels.begin(), kit::BackScreen().pixels.end());
  }
  int quad_ = -1, alpha_ = -1;
};

TEST_F(ScreenOpsTest, OnlyTheSameDrawsFromAClearingMakeFramesAlike) {
  quad_ = Load("quad.png");
  alpha_ = Load("alpha.png");
  ASSERT_GE(quad_, 0);
  ASSERT_GE(alpha_, 0);
  const int tooMany = (int)kit::ScreenOps::kMaxOps;
  const OpsCase cases[] = {
      {"the same draws", {}, true},
      {"an image one pixel over", {3}, false},
      {"another opacity", {2, 127}, false},
      {"the transparent colour left out", {2, 128, 1}, false},
      {"another colour of a dot", {2, 128, 0, 0xFFFFFE}, false},
      {"another letter", {2, 128, 0, 0xFFFFFF, "B"}, false},
      {"no clearing: drawn over the frame before", {2, 128, 0, 0xFFFFFF, "A", false}, false},
      {"an image loaded between the frames", {2, 128, 0, 0xFFFFFF, "A", true, true}, false},
      {"more draws than are kept", {2, 128, 0, 0xFFFFFF, "A", true, false, tooMany}, false},
  };
  for (const OpsCase& c : cases) {
    SCOPED_TRACE(c.what);
    Draw(Frame());
    const kit::ScreenOps first = kit::BackScreen().ops;
    const std::vector<uint32_t> firstPixels = Pixels();
    Draw(c.second);
    EXPECT_EQ(kit::BackScreen().ops.SameAs(first), c.alike);
    if (c.alike) {
      EXPECT_EQ(Pixels(), firstPixels);
    }
  }
}

}  // namespace
