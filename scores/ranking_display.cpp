// The ranking display: the ten entries over the background for 600 frames, the odd lines
// sliding in from the right edge.
#include "scores/ranking_display.h"

#include "game/play_state.h"
#include "kit/kit.h"

int rankingTimer = 0;
int rankingX[kRankingSize] = {60, 240, 60, 240, 60, 240, 60, 240, 60, 240};
int rankingY[kRankingSize] = {60, 80, 100, 120, 140, 160, 180, 200, 220, 240};

static const int kShowFrames = 600;
static const int kEvenLineX = 60;
static const int kOddLineStartX = 240;
static const int kOddLineStopX = 40;
static const int kSlideStep = 3;

int ShowRanking(const RankingEntry* table) {
  DrawImage(0, 0, rankingBackImage, 0);
  SetBlendMode(kBlendAlpha, 128);
  DrawImage(0, 0, overlayImage, 1);
  SetBlendMode(kBlendNone, 255);

  if (rankingTimer >= kShowFrames) {
    // Leave the state as a showing finds it, for whichever caller comes next.
    rankingTimer = 0;
    for (int i = 0; i < kRankingSize; i++) rankingX[i] = (i % 2 == 0) ? kEvenLineX : kOddLineStartX;
    return 1;
  }

  int white = MakeColor(255, 255, 255);
  for (int i = 0; i < kRankingSize; i++) {
    DrawTextFormat(rankingX[i], rankingY[i], white, "%d位:%.3sさん:%d点", i + 1, table[i].name,
                   table[i].score);
    if (i % 2 == 1) {
      rankingX[i] -= kSlideStep;
      if (rankingX[i] < kOddLineStopX) rankingX[i] = kOddLineStopX;
    }
  }
  rankingTimer++;
  return 0;
}
