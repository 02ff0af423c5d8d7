/*
 * Checks a high-score file's text strictly and fills a table from it in one pass. Lines are taken
 * in pairs, a name and then its score; each is tested before it is stored, and a score is also
 * held against the entry before it. The first fault ends the parse with its reason in why, so a
 * failed call can leave table partly filled.
 */
#include "tests/soak/score_table_check.h"

#include <cstring>
#include <sstream>

namespace {

// The letters the name entry offers; the default table's names use the same.
const char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.";

bool ValidName(const std::string& name) {
  if (name.size() > 3) return false;
  // strchr also finds the string's own ending zero, so a zero byte in the name has to be refused
  // separately.
  for (char c : name)
    if (!std::strchr(kNameLetters, c) || c == 0) return false;
  return true;
}

bool ValidScore(const std::string& line, int* value) {
  // Ten digits are the length of 2147483647, so v stays at or below 9999999999 and cannot overflow
  // before the range test.
  if (line.empty() || line.size() > 10) return false;
  long long v = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 0x7FFFFFFF) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseScoreTable(const std::string& text, RankingEntry* table, std::string* why) {
  // getline would accept a last line without its break, so a file cut off there has to be caught
  // first.
  if (text.empty() || text.back() != '\n') {
    *why = "the file does not end with a whole line";
    return false;
  }
  std::istringstream in(text);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    const int entry = lines / 2;
    if (entry >= kRankingSize) {
      *why = "more than " + std::to_string(kRankingSize * 2) + " lines";
      return false;
    }
    if (lines % 2 == 0) {
      if (!ValidName(line)) {
        *why = "line " + std::to_string(lines + 1) + " is no name: \"" + line + "\"";
        return false;
      }
      std::memset(table[entry].name, 0, sizeof table[entry].name);
      std::memcpy(table[entry].name, line.data(), line.size());
    } else {
      if (!ValidScore(line, &table[entry].score)) {
        *why = "line " + std::to_string(lines + 1) + " is no score: \"" + line + "\"";
        return false;
      }
      if (entry > 0 && table[entry].score > table[entry - 1].score) {
        *why = "entry " + std::to_string(entry + 1) + " scores above the one before it";
        return false;
      }
    }
    lines++;
  }
  if (lines != kRankingSize * 2) {
    *why = std::to_string(lines) + " lines, not " + std::to_string(kRankingSize * 2);
    return false;
  }
  return true;
}
