// The ranking display: 600 frames of lines, the odd ones sliding in, then the end call.
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/ranking.h"
#include "scores/ranking_display.h"
#include "tests/support/test_env.h"

namespace {

class RankingDisplayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    RunFrames(1);  // one title frame, so later frames are presented from the back screen
    scene = kSceneRanking;
    // The two backgrounds alone, for comparison: a frame whose lines all stand beyond the
    // right edge. Then the display's state as at program start again.
    for (int& x : rankingX) x = 1000;
    RunFrames(1);
    background_ = Screen();
    rankingTimer = 0;
    for (int i = 0; i < kRankingSize; i++) rankingX[i] = i % 2 ? 240 : 60;
    scene = kSceneRanking;
  }
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> out;
    for (int y = 0; y < 320; y++)
      for (int x = 0; x < 240; x++) out.push_back(TestGetPixel(kVisibleScreen, x, y));
    return out;
  }
  // Pixels in the rectangle that differ from the backgrounds alone: the lines' text.
  int TextPixels(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; y++)
      for (int x = x1; x < x2; x++) n += TestGetPixel(kVisibleScreen, x, y) != background_[y * 240 + x];
    return n;
  }
  std::vector<uint32_t> background_;
};

struct SlideCase {
  int calls;  // calls made so far
  int oddX;   // where an odd line stands for the next call
};

TEST_F(RankingDisplayTest, OddLinesSlideInThreePixelsAFrameAndStopAtForty) {
  const SlideCase cases[] = {{0, 240}, {1, 237}, {2, 234}, {66, 42}, {67, 40}, {68, 40}, {600, 40}};
  int made = 0;
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.calls);
    for (; made < c.calls; made++) ASSERT_EQ(ShowRanking(ranking), 0);
    EXPECT_EQ(rankingTimer, c.calls);
    for (int i = 0; i < kRankingSize; i++) {
      EXPECT_EQ(rankingX[i], i % 2 ? c.oddX : 60) << "line " << i;
      EXPECT_EQ(rankingY[i], 60 + 20 * i);
    }
  }
  // The 601st call ends the showing and leaves the state as the next showing needs it.
  EXPECT_EQ(ShowRanking(ranking), 1);
  EXPECT_EQ(rankingTimer, 0);
  for (int i = 0; i < kRankingSize; i++) EXPECT_EQ(rankingX[i], i % 2 ? 240 : 60);
  EXPECT_EQ(ShowRanking(ranking), 0);
  EXPECT_EQ(rankingX[1], 237);
}

TEST_F(RankingDisplayTest, TheMainLoopShowsSixHundredFramesThenReturnsToTheTitle) {
  RunFrames(1);
  EXPECT_GT(TextPixels(60, 60, 240, 76), 0);  // rank 1 at x 60
  EXPECT_EQ(TextPixels(0, 80, 240, 96), 0);   // rank 2 at x 240, out of view
  EXPECT_EQ(RunFrames(599), 599);
  EXPECT_EQ(scene, kSceneRanking);
  // Every line in place: ranks 2, 4, ... at x 40, ranks 1, 3, ... at x 60.
  for (int i = 0; i < kRankingSize; i++) {
    SCOPED_TRACE(i);
    const int y = 60 + 20 * i;
    EXPECT_GT(TextPixels(i % 2 ? 40 : 60, y, (i % 2 ? 40 : 60) + 8, y + 16), 0);
    EXPECT_EQ(TextPixels(0, y, i % 2 ? 40 : 60, y + 16), 0);
  }
  RunFrames(1);
  EXPECT_EQ(scene, kSceneTitle);
  // The ending frame draws only the two background pictures.
  EXPECT_TRUE(Screen() == background_);
}

// The screen's pixels in the band of rows [y1,y2).
std::vector<uint32_t> Band(int screen, int y1, int y2) {
  std::vector<uint32_t> out;
  for (int y = y1; y < y2; y++)
    for (int x = 0; x < 240; x++) out.push_back(TestGetPixel(screen, x, y));
  return out;
}

TEST_F(RankingDisplayTest, EachLineShowsItsRankNameAndScore) {
  // Without the backgrounds the lines stand alone on black.
  rankingBackImage = -1;
  overlayImage = -1;
  const RankingEntry table[kRankingSize] = {{"AAA", 900}, {"BB", 800},  {"C", 700},   {"", 600}, {"EEE", -5},
                                            {"FFF", 400}, {"GGG", 300}, {"HHH", 200}, {"I", 0},  {"JJJ", 2147483647}};
  const char* const texts[kRankingSize] = {
      "1位:AAAさん:900点", "2位:BBさん:800点",  "3位:Cさん:700点",   "4位:さん:600点", "5位:EEEさん:-5点",
      "6位:FFFさん:400点", "7位:GGGさん:300点", "8位:HHHさん:200点", "9位:Iさん:0点",  "10位:JJJさん:2147483647点"};
  const int white = MakeColor(255, 255, 255);
  // The first call (odd lines still beyond the right edge) and the 68th (odd lines at 40).
  for (int call : {1, 68}) {
    SCOPED_TRACE(call);
    ClearTarget();
    for (int i = 0; i < kRankingSize; i++) DrawTextAt(i % 2 ? (call == 1 ? 240 : 40) : 60, 60 + 20 * i, texts[i], white, 0);
    const std::vector<uint32_t> want = Band(TestDrawTarget(), 0, 320);
    while (rankingTimer < call - 1) ShowRanking(table);
    ClearTarget();
    ShowRanking(table);
    EXPECT_TRUE(Band(TestDrawTarget(), 0, 320) == want);
  }
}

}  // namespace
