// The top-ten table in memory and in its text file: ten entries, a name line and a score
// line each, best first after every insert.
#include "scores/ranking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"

RankingEntry ranking[kRankingSize];

static const char kScorePath[] = "./DATA/score.dat";
static const char kResetScorePath[] = "./data/score.dat";
static const char kDefaultPath[] = "./data/default.dat";

static int IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

static void LogFileLine(const char* what, const char* path) {
  char line[512];
  std::snprintf(line, sizeof line, "%.300s: %.200s", path, what);
  LogLine(line);
}

static void ClearEntry(RankingEntry* entry) {
  std::memset(entry->name, 0, sizeof entry->name);
  entry->score = 0;
}

// Reads one name: a word, of which the first three characters are kept and the rest is
// skipped. With emptyLine set, a line that is empty where a name belongs is an empty name, so
// that a table holding empty names reads back as it was written. Returns 0 at the end of the
// file.
static int ReadName(FILE* f, char* name, int emptyLine) {
  std::memset(name, 0, 4);
  int c = std::fgetc(f);
  while (IsBlank(c) || (c == '\n' && !emptyLine)) c = std::fgetc(f);
  if (c == EOF) return 0;
  if (c == '\n') return 1;
  int length = 0;
  while (c != EOF && !IsBlank(c) && c != '\n') {
    if (length < 3) name[length++] = static_cast<char>(c);
    c = std::fgetc(f);
  }
  if (c != EOF) std::ungetc(c, f);
  return 1;
}

// Reads one decimal integer with an optional sign after any white space, then the rest of
// its line if that is blank. Values beyond an int are held at its limits. Returns 0 when no
// integer stands there.
static int ReadScore(FILE* f, int* value) {
  int c = std::fgetc(f);
  while (IsBlank(c) || c == '\n') c = std::fgetc(f);
  int negative = 0;
  if (c == '-' || c == '+') {
    negative = c == '-';
    c = std::fgetc(f);
  }
  if (c < '0' || c > '9') return 0;
  long long magnitude = 0;
  while (c >= '0' && c <= '9') {
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (c - '0');
    c = std::fgetc(f);
  }
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) signedValue = INT_MAX;
  if (signedValue < INT_MIN) signedValue = INT_MIN;
  *value = static_cast<int>(signedValue);
  while (IsBlank(c)) c = std::fgetc(f);
  if (c != '\n' && c != EOF) std::ungetc(c, f);
  return 1;
}

int ReadRankingFile(const char* path, RankingEntry* table) {
  for (int i = 0; i < kRankingSize; i++) ClearEntry(&table[i]);
  FILE* f = OpenGameFile(path, "r");
  if (!f) {
    LogFileLine("missing or unreadable; the ranking holds empty entries", path);
    return -1;
  }
  int count = 0;
  while (count < kRankingSize) {
    RankingEntry entry;
    if (!ReadName(f, entry.name, 1)) break;
    if (entry.name[0] == 0) {
      // An empty line followed by no score was only a blank line between entries.
      fpos_t afterLine;
      std::fgetpos(f, &afterLine);
      if (!ReadScore(f, &entry.score)) {
        std::fsetpos(f, &afterLine);
        if (!ReadName(f, entry.name, 0)) break;
        if (!ReadScore(f, &entry.score)) break;
      }
    } else if (!ReadScore(f, &entry.score)) {
      break;
    }
    table[count++] = entry;
  }
  std::fclose(f);
  if (count < kRankingSize) {
    char what[128];
    std::snprintf(what, sizeof what, "only %d of %d entries readable; the rest are empty", count,
                  kRankingSize);
    LogFileLine(what, path);
  }
  return count;
}

// Makes sure the file's data has reached the disk before the rename makes it the table.
static int FlushToDisk(FILE* f) {
  if (std::fflush(f) != 0) return 0;
  return fsync(fileno(f)) == 0;
}

// The folder part of path ("." when it has none).
static void FolderOf(const char* path, char* out, int outSize) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) {
    std::snprintf(out, outSize, ".");
    return;
  }
  int length = static_cast<int>(slash - path);
  if (length == 0) length = 1;
  std::snprintf(out, outSize, "%.*s", length, path);
}

int WriteRankingFile(const char* path, const RankingEntry* table) {
  char finalPath[1024];
  char tempPath[1040];
  if (ResolveGamePath(path, finalPath, sizeof finalPath) != 0) {
    LogFileLine("path too long; the ranking was not written", path);
    return 0;
  }
  // The new table goes to a file of its own first, so a failed or cut-off write leaves the
  // old table in place.
  std::snprintf(tempPath, sizeof tempPath, "%s.tmp", finalPath);
  FILE* f = std::fopen(tempPath, "w");
  if (!f) {
    LogFileLine("cannot create the temporary file; the ranking file is unchanged", path);
    return 0;
  }
  int ok = 1;
  for (int i = 0; i < kRankingSize && ok; i++) {
    if (std::fprintf(f, "%.3s\n", table[i].name) < 0) ok = 0;
    if (ok && std::fprintf(f, "%d\n", table[i].score) < 0) ok = 0;
  }
  if (ok) ok = FlushToDisk(f);
  if (std::fclose(f) != 0) ok = 0;
  if (ok && std::rename(tempPath, finalPath) != 0) ok = 0;
  if (!ok) {
    std::remove(tempPath);
    LogFileLine("write failed; the ranking file is unchanged", path);
    return 0;
  }
  char folder[1024];
  FolderOf(finalPath, folder, sizeof folder);
  int dir = open(folder, O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return 1;
}

// 1 only when nothing at all stands at path; a file that is there but cannot be opened is
// not missing.
static int IsMissing(const char* path) {
  char resolved[1024];
  if (ResolveGamePath(path, resolved, sizeof resolved) != 0) return 0;
  struct stat info;
  return stat(resolved, &info) != 0 && errno == ENOENT;
}

// The high-score file into table; a missing one is first made from the default file, whose
// entries the table then holds even when the file cannot be written. Returns 0, or -1 when
// the file is there but cannot be read: its scores are still in it, so it must not be
// written over.
static int ReadHighScoreFile(RankingEntry* table) {
  FILE* probe = OpenGameFile(kScorePath, "r");
  if (probe) {
    std::fclose(probe);
    ReadRankingFile(kScorePath, table);
    return 0;
  }
  if (!IsMissing(kScorePath)) {
    ReadRankingFile(kScorePath, table);
    LogFileLine("there but unreadable; it is left as it is", kScorePath);
    return -1;
  }
  LogFileLine("missing; made from the default table", kScorePath);
  if (ReadRankingFile(kDefaultPath, table) >= 0) WriteRankingFile(kScorePath, table);
  return 0;
}

// A write cut off by a kill leaves its temporary file behind; the next write would replace
// it, but until then it is clutter beside the table. Only a plain file is ours to remove.
static void RemoveLeftoverTempFile() {
  char finalPath[1024];
  char tempPath[1040];
  if (ResolveGamePath(kScorePath, finalPath, sizeof finalPath) != 0) return;
  std::snprintf(tempPath, sizeof tempPath, "%s.tmp", finalPath);
  struct stat info;
  if (lstat(tempPath, &info) != 0 || S_ISDIR(info.st_mode)) return;
  if (unlink(tempPath) == 0) {
    LogFileLine("left by a write that was cut off; removed", tempPath);
  } else {
    LogFileLine("left by a write that was cut off, and cannot be removed", tempPath);
  }
}

void LoadRankingTable() {
  RemoveLeftoverTempFile();
  ReadHighScoreFile(ranking);
}

void SortRanking(RankingEntry* table, int count) {
  if (count <= 1) return;
  for (int i = 0; i <= count - 2; i++) {
    for (int j = count - 2; j >= i; j--) {
      if (table[j].score < table[j + 1].score) {
        RankingEntry swap = table[j];
        table[j] = table[j + 1];
        table[j + 1] = swap;
      }
    }
  }
}

void InsertRankingEntry(const char* name, int newScore) {
  RankingEntry entry;
  ClearEntry(&entry);
  if (name) std::strncpy(entry.name, name, 3);
  entry.score = newScore;

  int readable = ReadHighScoreFile(ranking) == 0;
  SortRanking(ranking, kRankingSize);
  for (int i = 0; i < kRankingSize; i++) {
    if (ranking[i].score < newScore) {
      for (int k = kRankingSize - 1; k > i; k--) ranking[k] = ranking[k - 1];
      ranking[i] = entry;
      break;
    }
  }
  // A file that could not be read still holds its scores; the new one is shown this time only.
  if (readable) WriteRankingFile(kScorePath, ranking);
}

void ResetRanking() {
  RankingEntry table[kRankingSize];
  // Without a default file there is nothing to reset to; the scores there are stay.
  if (ReadRankingFile(kDefaultPath, table) < 0) {
    LogFileLine("no default table; the ranking file is unchanged", kResetScorePath);
    return;
  }
  WriteRankingFile(kResetScorePath, table);
}
