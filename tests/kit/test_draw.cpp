// Pixel tests of the drawing operations on tiny images.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "tests/kit/kit_fixture.h"

namespace {

// Its blue is 0x40 while the coloured quad pixels have blue 0x80, and it is not black either. A
// pixel that was drawn can therefore not be mistaken for one that was left alone.
constexpr uint32_t kBackground = 0x203040;

// quad.png: pixel (x, y) is (16(x+1), 16(y+1), 128), but (1, 1) is pure black.
uint32_t QuadPixel(int x, int y) {
  if (x == 1 && y == 1) return 0;
  // Columns and rows count from 1 here, so no two coloured pixels are equal and a shifted or
  // swapped copy shows. Pixel (2, 0) is (48, 16, 128), packed as 0x301080.
  return (uint32_t)(16 * (x + 1)) << 16 | (uint32_t)(16 * (y + 1)) << 8 | 128u;
}

// One call of DrawImagePart: the screen position x, y, the top left of the source rectangle, and
// its size. The rectangle may reach outside the image or the screen on any side.
struct PartCase {
  const char* name;
  int x, y, srcX, srcY, w, h;
  int transparent, mirror;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

// What DrawImagePart should leave at screen (sx, sy): the source pixel that lands there, or
// the background where none does.
uint32_t Expected(const PartCase& c, int sx, int sy) {
  // i and j are the offset inside the drawn rectangle. In off_left, with x = -2, screen column 0
  // gives i = 2, so the first two source columns are lost and the rest do not move.
  const int i = sx - c.x, j = sy - c.y;
  if (i < 0 || j < 0 || i >= c.w || j >= c.h) return kBackground;
  // Mirroring runs through the requested rectangle from its right end, not through the part of it
  // that lies in the image. In mirrored_piece_past_image (srcX 2, w 4) i = 0 gives column 5, which
  // does not exist, and i = 2 gives column 3, so screen columns 3 and 4 stay background and the
  // picture starts at 5.
  const int col = c.mirror ? c.srcX + c.w - 1 - i : c.srcX + i;
  const int row = c.srcY + j;
  // Source pixels outside the 4x4 image leave a gap and do not pull the others along: with srcX =
  // -3 and x = 2, image column 0 lands on screen column 5.
  if (col < 0 || row < 0 || col >= 4 || row >= 4) return kBackground;
  const uint32_t p = QuadPixel(col, row);
  if (c.transparent && p == 0) return kBackground;
  return p;
}

class DrawPartTest : public KitTest, public ::testing::WithParamInterface<PartCase> {};

// Compares the real drawing with the model in Expected, one PartCase per run.
TEST_P(DrawPartTest, EveryPixelLandsWhereItShould) {
  const PartCase& c = GetParam();
  const int image = Load("quad.png");
  ASSERT_GE(image, 0);
  Fill(kBackground);
  // The call must also answer 0 where nothing can land, as in far_outside or zero_size: being
  // clipped away is not a failure.
  EXPECT_EQ(DrawImagePart(c.x, c.y, c.srcX, c.srcY, c.w, c.h, image, c.transparent, c.mirror), 0);
  // The whole screen is compared, not just the rectangle, so a pixel written outside it fails too.
  for (int y = 0; y < TestScreenHeight(); y++)
    for (int x = 0; x < TestScreenWidth(); x++)
      ASSERT_EQ(Px(x, y), Expected(c, x, y)) << c.name << " at " << x << "," << y;
}

// The screen is 16x12, the image 4x4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawPartTest,
    ::testing::Values(PartCase{"whole_opaque_keeps_black", 3, 2, 0, 0, 4, 4, 0, 0},
                      PartCase{"whole_transparent_skips_black", 3, 2, 0, 0, 4, 4, 1, 0},
                      PartCase{"off_left", -2, 1, 0, 0, 4, 4, 0, 0},
                      PartCase{"off_top", 1, -3, 0, 0, 4, 4, 0, 0},
                      PartCase{"off_right", 14, 0, 0, 0, 4, 4, 0, 0},
                      PartCase{"off_bottom", 0, 10, 0, 0, 4, 4, 0, 0},
                      PartCase{"off_top_left_corner", -3, -3, 0, 0, 4, 4, 1, 0},
                      PartCase{"off_bottom_right_corner", 14, 10, 0, 0, 4, 4, 0, 0},
                      PartCase{"just_outside_left", -4, 0, 0, 0, 4, 4, 0, 0},
                      PartCase{"far_outside", 40, 40, 0, 0, 4, 4, 0, 0},
                      PartCase{"inner_piece", 5, 5, 1, 2, 2, 2, 0, 0},
                      PartCase{"source_above_image", 2, 1, 0, -2, 4, 6, 1, 0},
                      PartCase{"source_left_of_image", 2, 1, -3, 0, 6, 4, 0, 0},
                      PartCase{"source_past_right_and_bottom", 2, 1, 2, 2, 4, 4, 0, 0},
                      PartCase{"source_wholly_outside", 2, 1, 5, 0, 4, 4, 0, 0},
                      PartCase{"source_outside_and_off_screen", -1, -1, 0, -2, 4, 8, 0, 0},
                      PartCase{"mirrored", 3, 2, 0, 0, 4, 4, 1, 1},
                      PartCase{"mirrored_piece_past_image", 3, 2, 2, 0, 4, 4, 0, 1},
                      PartCase{"mirrored_off_left", -2, 0, 0, 0, 4, 4, 0, 1},
                      PartCase{"zero_size", 3, 2, 0, 0, 0, 4, 0, 0}),
    CaseName());

// At (-1, 9) the image loses its column 0 on the left and its row 3 at the bottom, since that row
// would be screen row 12. Screen (0, 9) then shows source (1, 0), and (2, 11) shows source (3, 2).
// Column 3 is the first one right of the image.
TEST_F(KitTest, DrawImageIsTheWholeImageAtItsPlace) {
  const int image = Load("quad.png");
  Fill(kBackground);
  DrawImage(-1, 9, image, 1);
  EXPECT_EQ(Px(0, 9), QuadPixel(1, 0));
  EXPECT_EQ(Px(0, 10), kBackground);  // (1, 1) is black and skipped
  EXPECT_EQ(Px(2, 11), QuadPixel(3, 2));
  EXPECT_EQ(Px(3, 9), kBackground);
}

TEST_F(KitTest, InvalidHandlesDrawNothing) {
  const int image = Load("quad.png");
  Fill(kBackground);
  EXPECT_EQ(DrawImage(0, 0, -1, 0), -1);
  // One above the only handle this test has loaded, so a near miss is tried as well as -1 and a
  // number far out of range.
  EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 4, 4, image + 1, 0, 0), -1);
  EXPECT_EQ(DrawImage(0, 0, 12345678, 0), -1);
  // A handle that was good a moment ago must be refused once its image is deleted.
  ASSERT_EQ(DeleteImage(image), 0);
  EXPECT_EQ(DrawImage(0, 0, image, 0), -1);
  // The background counts as lit, so the count drops if anything black was painted. Colours
  // painted over it would not change the count, which is why the corner is compared as well.
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 16, 12), 16 * 12);
  EXPECT_EQ(Px(0, 0), kBackground);
}

// White at opacity p over black gives p itself, so for kBlendAlpha the expected value is the
// parameter held to 0..255: -200 gives 0 and 300 gives 255. With kBlendNone the parameter has no
// effect, hence 255 even for 10.
struct BlendCase {
  int mode, param;
  int expected;  // the red channel of white drawn over black
};
void PrintTo(const BlendCase& c, std::ostream* os) { *os << "mode " << c.mode << " param " << c.param; }

class BlendTest : public KitTest, public ::testing::WithParamInterface<BlendCase> {};

// Each kind of drawing gets its own place in the top rows, so that nothing is blended twice by
// overlap and every sampled point should show the same grey.
TEST_P(BlendTest, OpacityIsClampedAndAppliesToEveryDrawing) {
  const BlendCase& c = GetParam();
  const int white = Load("one.png");
  SetBlendMode(c.mode, c.param);
  DrawImage(0, 0, white, 1);
  DrawImagePart(1, 0, 0, 0, 1, 1, white, 0, 0);
  DrawDot(2, 0, MakeColor(255, 255, 255));
  DrawRect(3, 0, 5, 2, MakeColor(255, 255, 255), 1);
  DrawRect(6, 0, 9, 3, MakeColor(255, 255, 255), 0);  // outline: its corners are not drawn twice
  // The points include all four corners of the outline, (6, 0), (8, 0), (8, 2) and (6, 2). A
  // corner shared by two blended lines would come out too bright: at 128 a second pass adds about
  // 64 and gives 192.
  const int points[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {6, 0}, {8, 0}, {8, 2}, {6, 2}, {7, 2}};
  for (const auto& p : points) {
    const uint32_t px = Px(p[0], p[1]);
    // One step of tolerance leaves room for either way of rounding the blend.
    EXPECT_NEAR(Channel(px, 16), c.expected, 1) << p[0] << "," << p[1];
    EXPECT_EQ(Channel(px, 16), Channel(px, 0)) << "grey stays grey";
  }
  EXPECT_EQ(Px(7, 1), 0u) << "inside of the outline";
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendTest,
                         ::testing::Values(BlendCase{kBlendNone, 255, 255}, BlendCase{kBlendNone, 10, 255},
                                           BlendCase{kBlendAlpha, 128, 128}, BlendCase{kBlendAlpha, 255, 255},
                                           BlendCase{kBlendAlpha, 64, 64}, BlendCase{kBlendAlpha, 0, 0},
                                           BlendCase{kBlendAlpha, -1, 0}, BlendCase{kBlendAlpha, -200, 0},
                                           BlendCase{kBlendAlpha, 300, 255}));

// At 128 of 255 the new colour weighs about 0.502: red 200 gives 100, green 100 gives 50, and of
// the blue 200 below about 100 remains. Without blending, the same rectangle replaces the pixel
// exactly.
TEST_F(KitTest, BlendingMixesWithWhatIsBelow) {
  Fill(MakeColor(0, 0, 200));
  SetBlendMode(kBlendAlpha, 128);
  DrawRect(0, 0, 1, 1, MakeColor(200, 100, 0), 1);
  const uint32_t p = Px(0, 0);
  EXPECT_NEAR(Channel(p, 16), 100, 1);
  EXPECT_NEAR(Channel(p, 8), 50, 1);
  EXPECT_NEAR(Channel(p, 0), 100, 1);
  SetBlendMode(kBlendNone, 255);
  DrawRect(0, 0, 1, 1, MakeColor(200, 100, 0), 1);
  EXPECT_EQ(Px(0, 0), 0xC86400u);
}

TEST_F(KitTest, PixelAlphaCombinesWithTheBlendOpacity) {
  // alpha.png: opaque red, half-transparent green, invisible blue.
  const int image = Load("alpha.png");
  ASSERT_GE(image, 0);
  Fill(0xFFFFFF);
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
  // Half-transparent green over white keeps half of the white's red, about 127, while the green
  // channel stays full.
  EXPECT_NEAR(Channel(Px(1, 0), 16), 127, 2);
  EXPECT_EQ(Channel(Px(1, 0), 8), 255);
  EXPECT_EQ(Px(2, 0), 0xFFFFFFu);

  // Both opacities multiply: a half-transparent pixel drawn at half covers a quarter, so 255 * 3/4
  // = 191 of the white's red is left. The second drawing goes one row lower to land on white
  // again.
  SetBlendMode(kBlendAlpha, 128);
  DrawImage(0, 1, image, 0);
  EXPECT_NEAR(Channel(Px(0, 1), 8), 127, 2);   // red at half
  EXPECT_NEAR(Channel(Px(1, 1), 16), 191, 2);  // green at a quarter
  EXPECT_EQ(Px(2, 1), 0xFFFFFFu);
}

// The corners as DrawRect takes them, with x2 and y2 one past the last pixel drawn.
struct RectCase {
  const char* name;
  int x1, y1, x2, y2, filled;
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectTest : public KitTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTest, RightAndBottomEdgesAreLeftOut) {
  const RectCase& c = GetParam();
  DrawRect(c.x1, c.y1, c.x2, c.y2, MakeColor(255, 255, 255), c.filled);
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 16; x++) {
      // For 2, 3, 6, 8 the lit columns are 2 to 5 and the rows 3 to 7, 20 pixels when filled. An
      // empty or reversed rectangle has no x that meets both bounds, so nothing may be lit.
      const bool inside = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
      // The edges are those of the rectangle itself, not of its visible part: outline_off_left_top
      // shows only column 3 and row 4, with no line along the screen border.
      const bool edge = x == c.x1 || x == c.x2 - 1 || y == c.y1 || y == c.y2 - 1;
      const bool lit = inside && (c.filled || edge);
      ASSERT_EQ(Px(x, y), lit ? 0xFFFFFFu : 0u) << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTest,
                         ::testing::Values(RectCase{"filled", 2, 3, 6, 8, 1}, RectCase{"outline", 2, 3, 6, 8, 0},
                                           RectCase{"filled_off_every_edge", -5, -5, 30, 30, 1},
                                           RectCase{"outline_off_left_top", -2, -1, 4, 5, 0},
                                           RectCase{"outline_off_right_bottom", 10, 8, 20, 20, 0},
                                           RectCase{"one_pixel", 4, 4, 5, 5, 0},
                                           RectCase{"one_wide_outline", 4, 2, 5, 9, 0},
                                           RectCase{"empty", 4, 4, 4, 9, 1}, RectCase{"reversed", 6, 6, 2, 2, 1},
                                           RectCase{"beyond_the_screen", 240, 0, 640, 480, 1}),
                         CaseName());

TEST_F(KitTest, DotsOnAndOffTheScreen) {
  DrawDot(0, 0, MakeColor(1, 2, 3));
  DrawDot(15, 11, MakeColor(255, 0, 0));
  DrawDot(-1, 0, MakeColor(255, 255, 255));
  DrawDot(16, 5, MakeColor(255, 255, 255));
  DrawDot(3, 12, MakeColor(255, 255, 255));
  DrawDot(3, -1, MakeColor(255, 255, 255));
  EXPECT_EQ(Px(0, 0), 0x010203u);
  EXPECT_EQ(Px(15, 11), 0xFF0000u);
  // Only the two dots inside the screen may count, and the very dark (1, 2, 3) is one of them. A
  // dot that wrapped round to another row would raise the number.
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 16, 12), 2);
}

// Only pure black is the transparent colour: a pixel one step off black in any channel is
// drawn, in an opaque image and in one with its own alpha alike.
TEST_F(KitTest, OnlyPureBlackIsTransparent) {
  const uint32_t row[] = {0x000000, 0x000001, 0x000100, 0x010000, 0x808080};
  for (const bool withAlpha : {false, true}) {
    SCOPED_TRACE(withAlpha ? "image with alpha" : "opaque image");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    uint32_t* px = static_cast<uint32_t*>(s->pixels);
    // The five pixels under test are fully opaque in both passes. The sixth only decides whether
    // the file carries real alpha, and the checks below leave it out.
    for (int i = 0; i < 5; i++) px[i] = 0xFF000000u | row[i];
    px[5] = withAlpha ? 0x80FFFFFFu : 0xFFFFFFFFu;  // a translucent pixel keeps the image's alpha
    const std::string path = Dir() + (withAlpha ? "/near_black_alpha.png" : "/near_black.png");
    // PNG is lossless, so a pixel one step off black comes back from the file unchanged.
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    const int image = LoadImageFile(path.c_str(), 0);
    ASSERT_GE(image, 0);
    Fill(kBackground);
    DrawImage(0, 0, image, 1);
    EXPECT_EQ(Px(0, 0), kBackground);
    for (int i = 1; i < 5; i++) EXPECT_EQ(Px(i, 0), row[i]) << "pixel " << i;
  }
}

TEST_F(KitTest, MakeColorPacksRedGreenBlue) {
  EXPECT_EQ(MakeColor(255, 0, 0), 0xFF0000);
  EXPECT_EQ(MakeColor(0x12, 0x34, 0x56), 0x123456);
  EXPECT_EQ(MakeColor(0, 0, 0), 0);
}

// The white frame is presented first, so the visible screen would show a clearing that reached too
// far. Black blended at opacity 10 would leave the back screen at about 245, which still counts as
// lit.
TEST_F(KitTest, ClearTargetBlackensOnlyTheTarget) {
  Fill(0xFFFFFF);
  PresentFrame();
  Fill(0xFFFFFF);
  SetBlendMode(kBlendAlpha, 10);  // clearing ignores the blend mode
  ClearTarget();
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 16, 12), 0);
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 0, 16, 12), 16 * 12);
}

}  // namespace

namespace {

// A picture of the given size, every pixel a colour of its own at the given alpha, but the
// one at (holeX, holeY) fully transparent (none when holeX < 0); written as PNG in the work
// directory.
std::string WritePicture(const std::string& dir, const char* name, int w, int h, int alpha, int holeX, int holeY) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Red grows with x and green with y. Even the largest picture here, 20x16, stays at 211 and
      // 225, so no channel spills into the next. Blue is 200 throughout, so no pixel is the
      // transparent black.
      const uint32_t a = (x == holeX && y == holeY) ? 0 : (uint32_t)alpha;
      ((uint32_t*)((uint8_t*)s->pixels + (size_t)y * s->pitch))[x] =
          a << 24 | (uint32_t)(40 + 9 * x) << 16 | (uint32_t)(60 + 11 * y) << 8 | 200u;
    }
  const std::string path = dir + "/" + name;
  // An ASSERT would not compile here, since it returns without a value and this function returns a
  // string.
  EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  return path;
}

struct ClearCase {
  const char* name;
  const char* picture;  // drawn after the clearing (nullptr: nothing)
  int x, y;
  int transparent;
  int opacity;  // 255: no blend mode
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClearThenDrawTest : public KitTest, public ::testing::WithParamInterface<ClearCase> {};

// The clearing may wait for a picture that covers the whole screen; whatever follows, the
// screen must be what a clearing done at once and the same draws leave.
TEST_P(ClearThenDrawTest, LeavesWhatAClearingDoneAtOnceLeaves) {
  const ClearCase& c = GetParam();
  // In order: exactly the screen's size, larger than the screen, one hole at (7, 5), and one step
  // short of opaque.
  WritePicture(Dir(), "solid.png", 16, 12, 255, -1, -1);
  WritePicture(Dir(), "large.png", 20, 16, 255, -1, -1);
  WritePicture(Dir(), "holed.png", 16, 12, 255, 7, 5);
  WritePicture(Dir(), "faint.png", 16, 12, 254, -1, -1);
  const int picture = c.picture ? LoadImageFile((Dir() + "/" + c.picture).c_str(), 0) : -1;
  // Both rounds run this same code. Blending is switched off afterwards so that the second round
  // starts in the same state as the first.
  auto draw = [&] {
    if (picture < 0) return;
    if (c.opacity < 255) SetBlendMode(kBlendAlpha, c.opacity);
    DrawImage(c.x, c.y, picture, c.transparent);
    SetBlendMode(kBlendNone, 0);
  };
  // The reference round blackens the screen with a filled rectangle in place of ClearTarget.
  // Starting from white makes a lost clearing visible as white remains.
  Fill(0xFFFFFF);
  DrawRect(0, 0, 16, 12, 0, 1);
  draw();
  uint32_t want[12][16];
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 16; x++) want[y][x] = Px(x, y);

  Fill(0xFFFFFF);
  ClearTarget();
  draw();
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 16; x++) ASSERT_EQ(Px(x, y), want[y][x]) << "at " << x << "," << y;
  // The presented frame is compared too, because a clearing still waiting must have taken effect
  // by then.
  PresentFrame();
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 16; x++) ASSERT_EQ(TestGetPixel(kVisibleScreen, x, y), want[y][x]) << "at " << x << "," << y;
}

// The cases lie on both sides of full cover. The 20x16 picture at (-3, -2) spans columns -3 to 16
// and rows -2 to 13, so it hides everything. A 16x12 one at x = 1 leaves column 0 open, and at y =
// -1 row 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClearThenDrawTest,
    ::testing::Values(ClearCase{"nothing_drawn", nullptr, 0, 0, 1, 255},
                      ClearCase{"opaque_picture_over_all", "solid.png", 0, 0, 1, 255},
                      ClearCase{"opaque_picture_kept_black", "solid.png", 0, 0, 0, 255},
                      ClearCase{"larger_picture_over_all", "large.png", -3, -2, 1, 255},
                      ClearCase{"one_column_left_out", "solid.png", 1, 0, 1, 255},
                      ClearCase{"one_row_left_out", "solid.png", 0, -1, 1, 255},
                      ClearCase{"one_transparent_pixel", "holed.png", 0, 0, 1, 255},
                      ClearCase{"nearly_opaque", "faint.png", 0, 0, 1, 255},
                      ClearCase{"drawn_half_opaque", "solid.png", 0, 0, 1, 128},
                      ClearCase{"drawn_at_254", "large.png", -3, -2, 0, 254}),
    CaseName());

// With the visible screen as the target, the clearing shows at once.
TEST_F(KitTest, ClearTargetOnTheVisibleScreenShowsAtOnce) {
  // Nothing is presented in this test, so a clearing that waited for a later call would still show
  // white here.
  SetRenderTarget(kVisibleScreen);
  DrawRect(0, 0, 16, 12, 0xFFFFFF, 1);
  ClearTarget();
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 0, 16, 12), 0);
}

}  // namespace
