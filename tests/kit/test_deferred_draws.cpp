// Draws after a clearing are left until the pixels are wanted, and skipped where the screen
// already holds a frame made by the same draws. Every case is run twice, once so and once with
// each frame drawn at once, and both must leave the same pixels. A mark poked into the back
// screen after the first frame survives where the drawing was skipped (or never cleared).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/core_private.h"
#include "tests/kit/kit_fixture.h"

namespace {

constexpr uint32_t kMark = 0xABCDEF;

struct Pictures {
  int quad = -1;
  int alpha = -1;
  int pic = -1;  // from pic.png in the working directory, which a case may rewrite
  std::string dir;
};

bool atOnce = false;

void Clear() {
  ClearTarget();
  if (atOnce) kit::DrawTarget();  // hands out the pixels, so the rest of the frame is drawn as it comes
}

// A frame of every kind of draw.
void DrawFrame(const Pictures& p, int dotColor = 0xFFFFFF, int opacity = 128) {
  Clear();
  DrawImage(2, 1, p.quad, 0);
  DrawImage(9, 6, p.pic, 1);
  SetBlendMode(kBlendAlpha, opacity);
  DrawImagePart(3, 3, 0, 0, 2, 2, p.alpha, 1, 0);
  DrawRect(5, 7, 15, 11, 0x3366CC, 1);
  SetBlendMode(kBlendNone, 255);
  DrawRect(8, 8, 12, 10, 0x123456, 0);
  DrawDot(1, 1, dotColor);
  DrawTextAt(0, 0, "Ab", 0xFFFFFF, 0);
}

void PutPicture(const Pictures& p, const char* fixture) {
  std::filesystem::copy_file(FixturePath(std::string("kit/") + fixture), p.dir + "/pic.png",
                             std::filesystem::copy_options::overwrite_existing);
}

void Nothing(Pictures&) {}

void Again(Pictures& p) {
  DrawFrame(p);
  PresentFrame();
}

void AnotherDot(Pictures& p) {
  DrawFrame(p, 0xFFFFFE);
  PresentFrame();
}

void AnotherOpacity(Pictures& p) {
  DrawFrame(p, 0xFFFFFF, 127);
  PresentFrame();
}

// The handle's picture goes and a new one comes, drawn by the same calls.
void ReplacePicture(Pictures& p) {
  DeleteImage(p.pic);
  PutPicture(p, "sheet.png");
  p.pic = LoadImageFile("pic.png", 0);
}

// The picture goes in the middle of a frame that drew it: the draw must be done before.
void DeleteMidFrame(Pictures& p) {
  PutPicture(p, "sheet.png");
  const int newer = LoadImageFile("pic.png", 0);  // the older picture is now held by its handle alone
  DrawFrame(p);
  DeleteImage(p.pic);
  DrawImage(0, 4, newer, 0);
  PresentFrame();
}

// Measuring more glyphs than the cache keeps empties it, the masks of the frame's text with it
// (a frame unlike the one before, so that its text must be drawn).
void GlyphsClearedMidFrame(Pictures& p) {
  DrawFrame(p, 0xFFFFFE);
  std::string many;
  for (uint32_t cp = 0x4E00; cp < 0x4E00 + 8300; cp++) {
    many += (char)(0xE0 | (cp >> 12));
    many += (char)(0x80 | ((cp >> 6) & 0x3F));
    many += (char)(0x80 | (cp & 0x3F));
  }
  kit::TextWidth(many.c_str(), 16);
  DrawTextAt(0, 6, "Ab", 0x00FF00, 0);
  PresentFrame();
}

// More lines of text than are kept: the mask of the frame's text goes to another line while a
// draw of it is still left for later.
void LineGivenUpMidFrame(Pictures& p) {
  DrawFrame(p, 0xFFFFFE);
  for (int n = 0; n < 40; n++) DrawTextFormat(0, 6, 0x00FF00, "%d", n);
  PresentFrame();
}

void TooManyDraws(Pictures& p) {
  DrawFrame(p);
  for (int n = 0; n < 300; n++) DrawDot(n % 16, 11, 0x010101 * (n % 200));
  PresentFrame();
}

// The frame after one that did not fit is drawn at once, and still right.
void AfterTooMany(Pictures& p) {
  TooManyDraws(p);
  DrawFrame(p);
  DrawDot(3, 11, 0x00FF00);
  PresentFrame();
}

// Opaque pictures cut off at every side, with gaps between them and over each other: what
// they leave uncovered must still be cleared, and what they cover not.
void DrawPieces(const Pictures& p) {
  DrawImage(-3, -2, p.quad, 0);
  DrawImage(6, 0, p.quad, 0);
  DrawImage(3, 1, p.quad, 0);
  DrawImage(1, 2, p.quad, 0);
  DrawImage(13, 9, p.quad, 0);
  DrawImage(0, 20, p.quad, 0);
}

void OpaquePieces(Pictures& p) {
  Clear();
  DrawPieces(p);
  PresentFrame();
}

// The same in a frame drawn as it comes, then a sprite over them.
void OpaquePiecesAfterTooMany(Pictures& p) {
  TooManyDraws(p);
  Clear();
  DrawPieces(p);
  DrawImage(7, 1, p.pic, 1);
  PresentFrame();
}

void ReadMidFrame(Pictures& p) {
  DrawFrame(p);
  TestGetPixel(kBackScreen, 0, 0);
  DrawImage(6, 2, p.quad, 1);
  PresentFrame();
}

// Over the frame before, without a clearing.
void NoClearing(Pictures& p) {
  DrawImage(5, 5, p.quad, 0);
  PresentFrame();
}

// As the loading text is drawn: straight onto the visible screen, which is read without a present.
void OntoTheVisibleScreen(Pictures& p) {
  SetRenderTarget(kVisibleScreen);
  Clear();
  DrawTextAt(1, 1, "Load", 0xFFFFFF, 0);
  DrawImage(10, 6, p.quad, 0);
  SetRenderTarget(kBackScreen);
}

struct DeferCase {
  const char* what;
  void (*between)(Pictures&);
  void (*second)(Pictures&);
  bool markKept;
};

struct Result {
  std::vector<uint32_t> back, visible;
};

class DeferredDrawsTest : public KitTest {
 protected:
  static std::vector<uint32_t> Pixels(int screen) {
    std::vector<uint32_t> out;
    for (int y = 0; y < TestScreenHeight(); y++)
      for (int x = 0; x < TestScreenWidth(); x++) out.push_back(TestGetPixel(screen, x, y));
    return out;
  }
  Result Run(const DeferCase& c, bool drawAtOnce) {
    atOnce = drawAtOnce;
    SetDefaultFontSize(16);
    SetBlendMode(kBlendNone, 255);
    SetRenderTarget(kBackScreen);
    Pictures p;
    p.dir = Dir();
    PutPicture(p, "quad.png");
    p.quad = Load("quad.png");
    p.alpha = Load("alpha.png");
    p.pic = LoadImageFile("pic.png", 0);
    EXPECT_GE(p.quad, 0);
    EXPECT_GE(p.alpha, 0);
    EXPECT_GE(p.pic, 0);
    DrawFrame(p);
    PresentFrame();
    // Twice, so that both the screen's pixels and its list of draws are of this frame.
    DrawFrame(p);
    PresentFrame();
    if (!drawAtOnce) kit::BackScreen().pixels[0] = kMark;
    c.between(p);
    c.second(p);
    Result r{Pixels(kBackScreen), Pixels(kVisibleScreen)};
    DeleteImage(p.quad);
    DeleteImage(p.alpha);
    DeleteImage(p.pic);
    atOnce = false;
    return r;
  }
};

TEST_F(DeferredDrawsTest, LeftDrawsGiveThePixelsOfDrawingAtOnce) {
  const DeferCase cases[] = {
      {"the same frame twice", Nothing, Again, true},
      {"a dot of another colour", Nothing, AnotherDot, false},
      {"another blend opacity", Nothing, AnotherOpacity, false},
      {"a picture deleted and another loaded in its place", ReplacePicture, Again, false},
      {"a picture deleted after a draw of it in the frame", Nothing, DeleteMidFrame, false},
      {"the glyph cache emptied in the frame", Nothing, GlyphsClearedMidFrame, false},
      {"a kept line of text given up in the frame", Nothing, LineGivenUpMidFrame, false},
      {"more draws than are kept", Nothing, TooManyDraws, false},
      {"the frame after one with too many", Nothing, AfterTooMany, false},
      {"pixels read in the frame", Nothing, ReadMidFrame, true},
      {"drawn over without a clearing", Nothing, NoClearing, true},
      {"drawn onto the visible screen", Nothing, OntoTheVisibleScreen, true},
      {"opaque pictures with gaps between them", Nothing, OpaquePieces, false},
      {"the same in a frame after one with too many draws", Nothing, OpaquePiecesAfterTooMany, false},
  };
  for (const DeferCase& c : cases) {
    SCOPED_TRACE(c.what);
    Result want = Run(c, true);
    const Result got = Run(c, false);
    if (c.markKept) {
      EXPECT_NE(want.back[0], kMark);
      want.back[0] = kMark;
      if (c.second != OntoTheVisibleScreen) want.visible[0] = kMark;
    }
    EXPECT_EQ(got.back, want.back);
    EXPECT_EQ(got.visible, want.visible);
  }
}

// Only frames that fit in the list are kept: one past it leaves the next frame on that screen
// counted only, and the one after a frame that fits is kept again.
TEST_F(DeferredDrawsTest, OnlyAFrameAfterOneThatFittedIsKept) {
  const int many = (int)kit::ScreenOps::kMaxOps + 1;
  struct Step {
    int dots;
    bool kept;
  };
  const Step steps[] = {{3, true}, {many, false}, {3, false}, {3, true}, {many - 1, true}, {3, true}};
  for (const Step& s : steps) {
    ClearTarget();
    for (int n = 0; n < s.dots; n++) DrawDot(n % 16, 0, 0x808080);
    EXPECT_EQ(kit::BackScreen().ops.Recording(), s.kept) << s.dots << " dots";
  }
}

// A picture freed and another made at the same address: only the version of the draw sources
// tells the two draws apart.
TEST(DeferredDrawsOnAScreen, APictureChangedInPlaceIsDrawnAnew) {
  kit::Screen s;
  s.width = 2;
  s.height = 1;
  s.pixels.assign(2, 0);
  s.ops.Cleared();
  kit::Image img;
  img.width = img.height = 1;
  img.rgb = {0x112233};
  const uint32_t colours[] = {0x112233, 0x445566};
  for (uint32_t c : colours) {
    img.rgb[0] = c;
    kit::NoteDrawSourcesChanged();
    kit::ClearScreen(s);
    kit::BlitImage(s, 1, 0, img, 0, 0, 1, 1, false, false, 255);
    EXPECT_TRUE(s.deferred);
    kit::SettleDraws(s);
    EXPECT_EQ(s.pixels[1], c);
  }
}

}  // namespace
