#pragma once

#include "scores/ranking.h"

// One frame of the ranking display; 1 on the call that ends a showing, else 0.
int ShowRanking(const RankingEntry* table);
