#include "tests/fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void EnterFuzzWorkDir() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  // In memory where there is a tmpfs: the high-score writer syncs every file it writes.
  char dir[64];
  std::snprintf(dir, sizeof dir, "%s/vorlenix-fuzz-XXXXXX", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  if (!mkdtemp(dir) || chdir(dir) != 0 || mkdir("data", 0755) != 0) Fail("cannot make a working directory");
}

void WriteInput(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path, "wb");
  if (!f) Fail(std::string("cannot write ") + path);
  if (size && std::fwrite(data, 1, size, f) != size) Fail(std::string("cannot write ") + path);
  std::fclose(f);
}

void TrimLog() {
  static unsigned inputs = 0;
  if (++inputs % 4096 == 0) truncate("Log.txt", 0);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant failed: %s\n", what.c_str());
  std::abort();
}
