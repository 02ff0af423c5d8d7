// Text drawn with the kit's face: where it lands, Japanese text, sizes, blending, over-long
// formatted text.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/core_private.h"
#include "kit/internal.h"
#include "tests/kit/kit_fixture.h"

namespace {

struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;  // lit pixels lie in [x1,x2) x [y1,y2)
  bool Empty() const { return x2 < 0; }
};

Box LitBox(int screen) {
  Box b;
  for (int y = 0; y < TestScreenHeight(); y++)
    for (int x = 0; x < TestScreenWidth(); x++)
      if (TestGetPixel(screen, x, y)) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x + 1);
        b.y2 = std::max(b.y2, y + 1);
      }
  return b;
}

class TextTest : public KitTest {
 protected:
  void SetUp() override { SetUpScreen(240, 80); }
  const int white = MakeColor(255, 255, 255);
};

TEST_F(TextTest, TextFillsItsLineBoxBelowAndRightOfItsPosition) {
  ASSERT_EQ(DrawTextAt(20, 30, "Agjy", white, 0), 0);
  const Box b = LitBox(kBackScreen);
  ASSERT_FALSE(b.Empty());
  EXPECT_GE(b.x1, 20);
  EXPECT_LE(b.x2, 20 + kit::TextWidth("Agjy", 16));
  EXPECT_GE(b.y1, 30);
  EXPECT_LE(b.y2, 30 + 16);
  EXPECT_GE(b.y2, 30 + 13) << "descenders reach the bottom of the 16-pixel line";
  EXPECT_LE(b.y1, 30 + 4) << "capitals reach near the top";
}

TEST_F(TextTest, JapaneseTextDrawsInItsBox) {
  ASSERT_EQ(DrawTextAt(0, 0, "データ読み込み中", white, 0), 0);
  const Box b = LitBox(kBackScreen);
  ASSERT_FALSE(b.Empty());
  EXPECT_LE(b.y2, 16);
  // Eight full-width characters of 16 pixels each.
  EXPECT_GT(b.x2, 7 * 16);
  EXPECT_LE(b.x2, 8 * 16);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 0, 240, 16), 200);
}

TEST_F(TextTest, GlyphsAreNotAntiAliased) {
  DrawTextAt(0, 0, "自機を選択してください", MakeColor(255, 0, 0), 0);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 240; x++) {
      const uint32_t p = Px(x, y);
      ASSERT_TRUE(p == 0 || p == 0xFF0000u) << x << "," << y << " is " << std::hex << p;
    }
}

TEST_F(TextTest, TextIsClippedAtEveryEdge) {
  DrawTextAt(-5, -6, "WWWW", white, 0);
  DrawTextAt(230, 70, "WWWW", white, 0);
  DrawTextAt(-1000, 0, "W", white, 0);
  DrawTextAt(0, 5000, "W", white, 0);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 0, 30, 10), 0);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 230, 70, 240, 80), 0);
}

TEST_F(TextTest, BannerFontIsThirtyPixelsOfTheDefaultFace) {
  const int font = CreateFontToHandle(nullptr, 30, -1, 0, -1, -1, 0, -1, -1);
  ASSERT_GE(font, 0);
  ASSERT_EQ(DrawTextWithFont(72, 20, "WARNING", MakeColor(255, 0, 0), font, 0, 0), 0);
  const Box big = LitBox(kBackScreen);
  ASSERT_FALSE(big.Empty());
  EXPECT_GE(big.y1, 20);
  EXPECT_LE(big.y2, 50);
  EXPECT_GT(big.y2 - big.y1, 18);
  EXPECT_EQ(big.x2 - big.x1 > kit::TextWidth("WARNING", 16), true);
  EXPECT_EQ(CreateFontToHandle("", 30, -1, 0, -1, -1, 0, -1, -1) >= 0, true);
}

TEST_F(TextTest, UnknownFontHandleDrawsNothing) {
  EXPECT_EQ(DrawTextWithFont(0, 0, "WARNING", white, -1, 0, 0), -1);
  EXPECT_EQ(DrawTextWithFont(0, 0, "WARNING", white, 999, 0, 0), -1);
  EXPECT_EQ(DrawTextAt(0, 0, nullptr, white, 0), -1);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 80), 0);
}

TEST_F(TextTest, DefaultFontSizeChangesLaterText) {
  ASSERT_EQ(SetDefaultFontSize(30), 0);
  DrawTextAt(0, 0, "stage1", white, 0);
  EXPECT_GT(LitBox(kBackScreen).y2, 18);
  EXPECT_EQ(SetDefaultFontSize(0), -1);
}

TEST_F(TextTest, TextHonoursTheBlendMode) {
  SetBlendMode(kBlendAlpha, 128);
  DrawTextAt(0, 0, "Pause", white, 0);
  int lit = 0;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 60; x++)
      if (Px(x, y)) {
        lit++;
        ASSERT_NEAR(Channel(Px(x, y), 8), 128, 1);
      }
  EXPECT_GT(lit, 0);
  SetBlendMode(kBlendAlpha, -1);
  ClearTarget();
  DrawTextAt(0, 0, "Pause", white, 0);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 80), 0);
}

TEST_F(TextTest, FormatMatchesThePlainText) {
  DrawTextFormat(0, 0, white, "%d位:%sさん:%d点", 1, "ABC", 1000);
  DrawTextAt(0, 20, "1位:ABCさん:1000点", white, 0);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 240; x++) ASSERT_EQ(Px(x, y), Px(x, y + 20)) << x << "," << y;
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 0, 240, 16), 0);
}

// The formatted text holds at most 1023 bytes; the tail is drawn off the left edge so that
// the characters at the cut land on the screen.
TEST_F(TextTest, OverLongFormatIsCutAtTheBufferEnd) {
  const int space = kit::TextWidth(" ", 16);
  ASSERT_GT(space, 0);
  // 1020 spaces, then XYZ fill the buffer; W and everything after is cut.
  DrawTextFormat(-1020 * space, 0, white, "%1020sXYZW%s", "", std::string(3000, 'W').c_str());
  const Box b = LitBox(kBackScreen);
  ASSERT_FALSE(b.Empty());
  EXPECT_LE(b.x2, kit::TextWidth("XYZ", 16));
  EXPECT_GT(b.x2, kit::TextWidth("XY", 16));
}

TEST_F(TextTest, OverLongFormatDropsACharacterItCannotHoldWhole) {
  const int space = kit::TextWidth(" ", 16);
  // "あ" takes three bytes; only two of them would fit after 1021 spaces.
  DrawTextFormat(-1021 * space, 0, white, "%1021sあああ", "");
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 0, 0, 240, 80), 0);
  // One space less and the first "あ" fits whole.
  DrawTextFormat(-1020 * space, 20, white, "%1020sあああ", "");
  const Box b = LitBox(kBackScreen);
  ASSERT_FALSE(b.Empty());
  EXPECT_LE(b.x2, kit::TextWidth("あ", 16));
}

TEST_F(TextTest, InvalidUtf8IsSkippedNotFatal) {
  EXPECT_EQ(DrawTextAt(0, 0, "A\xff\xfe\xe3\x81" "B\xc3", white, 0), 0);
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 0, 240, 16), 0);
}

// The back screen striped in colours, so that a pixel drawn where it should not be shows.
void Stripes() {
  for (int y = 0; y < TestScreenHeight(); y++) DrawRect(0, y, TestScreenWidth(), y + 1, 0x102030 * (y % 7 + 1), 1);
}

std::vector<uint32_t> BackPixels() {
  std::vector<uint32_t> out;
  for (int y = 0; y < TestScreenHeight(); y++)
    for (int x = 0; x < TestScreenWidth(); x++) out.push_back(TestGetPixel(kBackScreen, x, y));
  return out;
}

// A line drawn whole from its kept mask leaves the pixels of its glyphs drawn one by one, when
// the line is first made and when it is found again.
TEST_F(TextTest, KeptLinesLeaveThePixelsOfTheirGlyphs) {
  struct Case {
    const char* what;
    std::string text;
    int x, y, opacity;
  };
  const Case cases[] = {
      {"the score", "SCORE:000000001900", 70, 0, 255},
      {"cut off at the left and the top", "Agjy fj//\\\\WW", -5, -6, 255},
      {"cut off at the right and the bottom", "データ読み込み中", 180, 70, 255},
      {"bytes that are no UTF-8 and a control character", "a\xff\x80z\x01q\xe3\x81", 10, 10, 255},
      {"nothing", "", 0, 0, 255},
      {"too long to keep", std::string(300, 'W'), -2000, 30, 255},
      {"blended", "Pause", 30, 40, 128},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> screens[2];
    for (int kept = 0; kept < 2; kept++) {
      kit::SetTextLines(kept != 0);
      Stripes();
      SetBlendMode(kBlendAlpha, c.opacity);
      for (int twice = 0; twice < 2; twice++) ASSERT_EQ(DrawTextAt(c.x, c.y, c.text.c_str(), 0x80FF40, 0), 0);
      SetBlendMode(kBlendNone, 255);
      screens[kept] = BackPixels();
    }
    kit::SetTextLines(true);
    EXPECT_TRUE(screens[0] == screens[1]) << c.what;
  }
}

// More lines than are kept: the oldest give way, and a line drawn again after its mask went
// to another is made again.
TEST_F(TextTest, LinesPastTheKeptOnesAreMadeAgain) {
  std::vector<uint32_t> screens[2];
  for (int kept = 0; kept < 2; kept++) {
    kit::SetTextLines(kept != 0);
    Stripes();
    for (int n = 0; n < 80; n++) DrawTextFormat(n % 5, (n * 7) % 70, white, "line %d", n % 45);
    DrawTextAt(3, 3, "line 0", white, 0);
    screens[kept] = BackPixels();
  }
  kit::SetTextLines(true);
  EXPECT_TRUE(screens[0] == screens[1]);
}

// What a format makes, with the return value, in a buffer of size bytes: by the kit's own
// formatting or by vsnprintf.
std::string Formatted(bool kit, size_t size, const char* format, ...) {
  std::vector<char> out(size + 1, '#');
  va_list args;
  va_start(args, format);
  const int n = kit ? kit::FormatText(out.data(), size, format, args) : std::vsnprintf(out.data(), size, format, args);
  va_end(args);
  return std::to_string(n) + ":" + std::string(out.data(), strnlen(out.data(), size + 1));
}

#define EXPECT_FORMAT(size, ...) EXPECT_EQ(Formatted(true, size, __VA_ARGS__), Formatted(false, size, __VA_ARGS__))

// The game's formats are made without vsnprintf; they and every other one must give exactly
// its text and return value, also where the buffer is too short.
TEST(TextFormat, MatchesVsnprintf) {
  EXPECT_FORMAT(1024, "SCORE:%012d", 1900);
  EXPECT_FORMAT(1024, "SCORE:%012d", -5);
  EXPECT_FORMAT(1024, "%012d", INT_MIN);
  EXPECT_FORMAT(1024, "%d", INT_MAX);
  EXPECT_FORMAT(1024, "%d", 0);
  EXPECT_FORMAT(1024, "%5d|%05d|%1d|%i", -42, -42, 123, 9);
  EXPECT_FORMAT(1024, "×%d", 3);
  EXPECT_FORMAT(1024, "%d位:%sさん:%d点", 1, "ABC", 1000);
  EXPECT_FORMAT(1024, "%s%s", "", "x");
  EXPECT_FORMAT(1024, "100%% Pause");
  // Not the game's: left to vsnprintf.
  EXPECT_FORMAT(1024, "%x|%-5d|%+d|% d|%.3f|%5s|%ld", 255, 7, 7, 7, 1.5, "ab", 8L);
  EXPECT_FORMAT(1024, "%2000d", 1);
  // Too long for the buffer, by far, by one, or just fitting.
  EXPECT_FORMAT(8, "SCORE:%012d", 1900);
  EXPECT_FORMAT(18, "SCORE:%012d", 1900);
  EXPECT_FORMAT(19, "SCORE:%012d", 1900);
  EXPECT_FORMAT(6, "%s", "abcdefgh");
  EXPECT_FORMAT(1, "%d", 5);
  EXPECT_FORMAT(0, "%d", 5);
}

TEST(TextInto, DrawsIntoAnyScreenWithoutTheKitRunning) {
  kit::Screen s;
  s.width = 64;
  s.height = 20;
  s.pixels.assign(64 * 20, 0);
  ASSERT_EQ(kit::DrawTextInto(s, 2, 2, "はい", 0xFFFFFF, 16), 0);
  int lit = 0;
  for (uint32_t p : s.pixels) lit += p == 0xFFFFFFu;
  EXPECT_GT(lit, 20);
  EXPECT_EQ(kit::TextWidth("はい", 16), 32);
  EXPECT_EQ(kit::TextWidth("", 16), 0);
}

}  // namespace

namespace {

// Fontconfig pointed at a configuration without any font folder: no face can be found.
TEST(NoFont, TextIsNotDrawnAndTheLogSaysWhy) {
  TempWorkDir work;
  work.Enter();
  const std::string& dir = work.Path();
  WriteFileText(dir + "/fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir + "</cachedir></fontconfig>\n");
  setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
  SetScreenMode(64, 32, 32, 60);
  ASSERT_EQ(StartKit(), 0);
  EXPECT_EQ(DrawTextAt(0, 0, "データ読み込み中", MakeColor(255, 255, 255), 0), -1);
  EXPECT_EQ(DrawTextFormat(0, 0, MakeColor(255, 255, 255), "stage%d", 1), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, 30, -1, 0, -1, -1, 0, -1, -1), -1);
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 0, 64, 32), 0);
  EXPECT_EQ(kit::TextWidth("x", 16), -1);
  EXPECT_NE(ReadFileText("Log.txt").find("Font"), std::string::npos);
}

}  // namespace
