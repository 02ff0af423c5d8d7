// LoadStage with the generated data on the headless kit: the first call in a process (cold,
// each run in a fresh process of its own) and repeated calls in one process (warm).
//
//   bench_load_stage [cold runs] [warm calls] [data folder]    (defaults: 15, 100, the build's)
//   bench_load_stage --cold-once [data folder] [--detail]      (one cold call; with the time
//                                                              from each load's start to the next)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

std::chrono::steady_clock::time_point lastLoad;
std::string lastPath;

// Called at the start of every image and sound load: prints how long the one before took.
void PrintLoadTimes(const char* path) {
  const auto now = std::chrono::steady_clock::now();
  if (!lastPath.empty())
    std::fprintf(stderr, "  %7.2f ms  %s\n", std::chrono::duration<double, std::milli>(now - lastLoad).count(),
                 lastPath.c_str());
  lastPath = path ? path : "";
  lastLoad = now;
}

double TimeLoad(int argument) {
  const auto t0 = std::chrono::steady_clock::now();
  LoadStage(argument);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

bool StartHeadless() {
  ChangeWindowMode(1);
  SetScreenMode(240, 320, 32, 60);
  SetWindowTitle("Vorlenix");
  return StartKit() == 0;
}

// The child: the kit started, then one timed first call; prints its milliseconds.
int RunColdOnce(const std::string& data, bool detail) {
  const std::string dir = bench::EnterWorkDir(data);
  if (!StartHeadless()) return 1;
  if (detail) TestSetLoadHook(PrintLoadTimes);
  const double ms = TimeLoad(0);
  if (detail) PrintLoadTimes("(the map files, the table and the resets)");
  EndKit();
  bench::LeaveWorkDir(dir);
  std::printf("%.6f\n", ms);
  return 0;
}

// Runs this program again with --cold-once and reads the time it prints.
bool ColdRun(const char* self, const std::string& data, double* ms) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(self, self, "--cold-once", data.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(pipeEnds[1]);
  char text[64] = {0};
  size_t got = 0;
  ssize_t n;
  while (got < sizeof text - 1 && (n = read(pipeEnds[0], text + got, sizeof text - 1 - got)) > 0) got += (size_t)n;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *ms = std::atof(text);
  return got > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--cold-once") == 0)
    return RunColdOnce(argc > 2 && argv[2][0] ? argv[2] : VORLENIX_BENCH_DATA_DIR,
                       argc > 3 && std::strcmp(argv[3], "--detail") == 0);
  const int coldRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int warmCalls = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
  const std::string data = argc > 3 ? argv[3] : VORLENIX_BENCH_DATA_DIR;

  std::vector<double> cold;
  for (int i = 0; i < coldRuns; i++) {
    double ms = 0;
    if (!ColdRun("/proc/self/exe", data, &ms)) {
      std::fprintf(stderr, "a cold run failed\n");
      return 1;
    }
    cold.push_back(ms);
  }
  const bench::Figures c = bench::Summarise(cold);
  std::printf("LoadStage, first call in a process  %4d runs   median %7.2f ms  max %7.2f ms   (aim: 40 ms)\n",
              coldRuns, c.median, c.max);
  std::fflush(stdout);

  const std::string dir = bench::EnterWorkDir(data);
  if (!StartHeadless()) return 1;
  TimeLoad(0);
  std::vector<double> warm;
  // A new game and the step to stage 2 in turn, as play does.
  for (int i = 0; i < warmCalls; i++) warm.push_back(TimeLoad(i % 2));
  const bench::Figures w = bench::Summarise(warm);
  std::printf("LoadStage, repeated                 %4d calls  median %7.2f ms  max %7.2f ms   (aim: 3 ms)\n",
              warmCalls, w.median, w.max);
  EndKit();
  bench::LeaveWorkDir(dir);
  return 0;
}
