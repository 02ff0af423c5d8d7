// The diagnostic file: one open, append and close per line, so nothing is lost on a crash.
#include "game/debug_log.h"

#include <cstdio>

#include "kit/kit.h"

int AppendDebugLog(const char* text) {
  FILE* file = OpenGameFile("./data/debug.txt", "a+");
  if (!file) return 0;
  std::fputs(text, file);
  std::fclose(file);
  return 1;
}
