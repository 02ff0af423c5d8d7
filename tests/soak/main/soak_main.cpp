// One soak run of any length, for tools/soak.sh: soak SEED FRAMES. Runs in a fresh temporary
// working directory with the generated data, prints one line of figures and exits 0, or 1
// when the run met a fault (said on the line).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/soak_driver.h"
#include "tests/support/test_env.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SEED FRAMES\n", argv[0]);
    return 2;
  }
  const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const long frames = std::strtol(argv[2], nullptr, 10);
  TempWorkDir work;
  work.Enter();
  LinkDataFolder(work.Path());
  const SoakFigures f = RunSoak(seed, frames);
  std::printf("seed %llu frames %ld games %d names %d scenes", (unsigned long long)seed, f.frames,
              f.games, f.nameEntries);
  for (int s = 0; s < kSceneCount; s++) std::printf(" %d:%ld", s, f.sceneFrames[s]);
  std::printf(" trace %016llx%s%s\n", (unsigned long long)f.trace, f.fault.empty() ? "" : " FAULT ",
              f.fault.c_str());
  return f.fault.empty() ? 0 : 1;
}
