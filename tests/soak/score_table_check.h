// What a high-score file must be after every write: ten entries of a name line (up to three
// of the entry grid's letters) and a score line (a non-negative decimal), best first.
#pragma once

#include <string>

#include "scores/ranking.h"

// Parses text as such a table into table; on failure returns false and says why.
bool ParseScoreTable(const std::string& text, RankingEntry* table, std::string* why);
