#pragma once

#include "scores/ranking.h"

// One frame of the ranking display; 1 on the call that ends a showing, else 0.
int ShowRanking(const RankingEntry* table);

// Calls on which the current showing has drawn its lines, and where each line stands.
extern int rankingTimer;
extern int rankingX[kRankingSize];
extern int rankingY[kRankingSize];
