/*
 * Checks the score, lives and bomb counters by the pixels they leave on the screen. Each test sets
 * the global counts and image handles that the draw functions read, then draws. Icons are probed
 * through coded images, whose pixels give back a tag and their own source position, while texts
 * are compared over the whole screen with the same string drawn directly.
 */
#include <string>
#include <vector>

#include "game/counters.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "tests/game/play_probe.h"

namespace {

class CountersTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    livesImage = LoadCodedImage(WorkDir() + "/zanki.bmp", 32, 32, 1);
    playerImage = LoadCodedImage(WorkDir() + "/chara.bmp", 160, 256, 0);
  }
  std::vector<uint32_t> Screen() const {
    std::vector<uint32_t> s;
    for (int y = 0; y < 320; y++)
      for (int x = 0; x < 240; x++) s.push_back(PixelAt(x, y));
    return s;
  }
  // The whole screen after `draw`, against the same text drawn directly.
  void ExpectText(void (*draw)(), int x, int y, const std::string& text) {
    Clear();
    draw();
    std::vector<uint32_t> got = Screen();
    Clear();
    DrawTextAt(x, y, text.c_str(), MakeColor(255, 255, 255), 0);
    // Guards the comparison below, since two blank screens would also be equal.
    EXPECT_GT(Lit(0, 0, 240, 320), 0);
    EXPECT_TRUE(got == Screen()) << text;
  }
};

TEST_F(CountersTest, TheScoreIsTwelveDigitsWithLeadingZeros) {
  score = 1234;
  ExpectText(DrawScore, 70, 0, "SCORE:000000001234");
  // The largest 32-bit int has ten digits, so two zeros still lead.
  score = 2147483647;
  ExpectText(DrawScore, 70, 0, "SCORE:002147483647");
}

TEST_F(CountersTest, LivesShowTheirIconAndCount) {
  lives = 4;
  DrawLives();
  Probe p = At(3, 5);
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.tag, 1);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 5);
  // ExpectText compares every pixel, so a drawn icon would fail the match.
  livesImage = -1;  // the text alone
  ExpectText(DrawLives, 37, 10, "4");
}

TEST_F(CountersTest, BlackInTheIconPicturesIsTransparent) {
  livesImage = LoadBlackImage(WorkDir() + "/black1.bmp", 32, 32);
  playerImage = LoadBlackImage(WorkDir() + "/black2.bmp", 160, 256);
  FillWhite();
  DrawLives();
  DrawBombStock();
  EXPECT_EQ(Unwhite(), 0);  // the white counts vanish on white; black icon boxes would not
}

TEST_F(CountersTest, TheBombStockShowsItsIconAndATimesSign) {
  bombs = 7;
  DrawBombStock();
  Probe p = At(4, 290);
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.tag, 0);
  EXPECT_EQ(p.x, 4);
  // Screen row 290 lies two rows into the icon, whose source starts at row 192.
  EXPECT_EQ(p.y, 192 + 2);
  playerImage = -1;
  ExpectText(DrawBombStock, 32, 288, "\u00d77");
}

}  // namespace
