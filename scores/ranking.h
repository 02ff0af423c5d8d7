// The top-ten table and its file.
#pragma once

struct RankingEntry {
  char name[4];
  int score;
};

constexpr int kRankingSize = 10;
extern RankingEntry ranking[kRankingSize];

// Reads a ranking file into table (10 entries); missing entries become empty names, score 0.
// Returns the number of entries read, or -1 when the file cannot be opened.
int ReadRankingFile(const char* path, RankingEntry* table);
// Writes 10 entries to path, replacing the file only once the new one is complete.
// Returns 1 when written, 0 when not.
int WriteRankingFile(const char* path, const RankingEntry* table);
// The stage loader's reading: ./DATA/score.dat into ranking; a missing high-score file is
// first made from ./data/default.dat.
void LoadRankingTable();
void SortRanking(RankingEntry* table, int count);
void InsertRankingEntry(const char* name, int newScore);
void ResetRanking();
