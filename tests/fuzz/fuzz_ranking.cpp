// The high-score reader on any bytes, then the table written and read back: the file must be
// the ten-entry form, and reading it must give the table that was written.
#include <cstring>
#include <string>

#include "scores/ranking.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SameEntry(const RankingEntry& a, const RankingEntry& b) {
  return std::strncmp(a.name, b.name, 3) == 0 && a.score == b.score;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzWorkDir();
  TrimLog();
  WriteInput("data/score.dat", data, size);
  RankingEntry table[kRankingSize];
  const int read = ReadRankingFile("./DATA/score.dat", table);
  if (read < 0 || read > kRankingSize) Fail("the reader counted " + std::to_string(read) + " entries");
  for (const RankingEntry& e : table)
    if (std::memchr(e.name, 0, sizeof e.name) == nullptr) Fail("a name without its terminating zero");
  if (WriteRankingFile("./DATA/score.dat", table) != 1) Fail("the table could not be written");
  FILE* f = std::fopen("data/score.dat", "rb");
  std::string written;
  for (int c; f && (c = std::fgetc(f)) != EOF;) written.push_back((char)c);
  if (f) std::fclose(f);
  if (CountLines(written) != 2 * kRankingSize || written.back() != '\n') Fail("the written file is not twenty lines");
  RankingEntry again[kRankingSize];
  if (ReadRankingFile("./DATA/score.dat", again) != kRankingSize) Fail("the written table reads back short");
  for (int i = 0; i < kRankingSize; i++)
    if (!SameEntry(table[i], again[i])) Fail("entry " + std::to_string(i) + " does not read back as written");
  return 0;
}
