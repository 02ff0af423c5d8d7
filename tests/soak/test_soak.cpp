// Seeded random keys through the real main loop: every scene is reached, a seed repeats its
// run exactly, and every committed name leaves a valid ten-entry table in the file.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/soak/score_table_check.h"
#include "tests/soak/soak_driver.h"
#include "tests/support/test_env.h"

namespace {

// Runs of seeds in child processes side by side, each with a working directory of its own
// (the kit starts once per process); their figures come back through pipes.
struct ChildRun {
  // The minus one stays when a child never reports, so the test's comparison with the expected
  // frame count fails as well as its fault check.
  long frames = -1;
  long sceneFrames[kSceneCount] = {};
  int sceneEntries[kSceneCount] = {};
  int games = 0;
  int nameEntries = 0;
  uint64_t trace = 0;
  // A fixed array rather than a std::string, because the struct crosses the pipe as raw bytes and
  // a pointer into the child's memory would mean nothing in the parent. The default text is itself
  // a fault, so a silent child cannot pass for a good run.
  char fault[512] = "the run did not report";
};

// Runs in the forked child and does not return: it ends in exit, so the child cannot fall through
// into the parent's loop and fork children of its own.
void RunChild(uint64_t seed, long frames, int out) {
  const std::string dir = MakeTempDir();
  LinkDataFolder(dir);
  std::filesystem::current_path(dir);
  const SoakFigures f = RunSoak(seed, frames);
  ChildRun run;
  run.frames = f.frames;
  for (int s = 0; s < kSceneCount; s++) {
    run.sceneFrames[s] = f.sceneFrames[s];
    run.sceneEntries[s] = f.sceneEntries[s];
  }
  run.games = f.games;
  run.nameEntries = f.nameEntries;
  run.trace = f.trace;
  // A fault longer than 511 characters is cut to fit, with its terminator kept.
  std::snprintf(run.fault, sizeof run.fault, "%s", f.fault.c_str());
  // The report is well under a kilobyte and fits in the pipe's buffer, so the child can finish
  // before the parent starts to read.
  const bool sent = write(out, &run, sizeof run) == (ssize_t)sizeof run;
  std::error_code ignored;
  // Step out of the temporary directory before it is deleted. A failed deletion goes into the
  // ignored error code and does not change the run's result.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir, ignored);
  // exit, not _exit: under the sanitizers the child's own leak check runs too.
  std::exit(sent ? 0 : 1);
}

// Starts every child before reading from the first, so the runs overlap. Results come back in the
// order of seeds, whichever child finishes first.
std::vector<ChildRun> RunSeeds(const std::vector<uint64_t>& seeds, long frames) {
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (uint64_t seed : seeds) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    // Output still buffered here would be copied into the child by fork and printed a second time
    // when the child exits.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      RunChild(seed, frames, ends[1]);
    }
    // The parent must drop its write end, or read would wait forever on a child that died without
    // reporting. Doing it before the next fork also keeps later children from inheriting it.
    close(ends[1]);
    pipes.push_back(ends[0]);
    children.push_back(pid);
  }
  std::vector<ChildRun> runs(seeds.size());
  for (size_t i = 0; i < seeds.size(); i++) {
    ChildRun got;
    size_t have = 0;
    // A read may return only part of the struct, so the loop collects until it is whole. End of
    // file or an error stops it early.
    while (have < sizeof got) {
      const ssize_t n = read(pipes[i], reinterpret_cast<char*>(&got) + have, sizeof got - have);
      if (n <= 0) break;
      have += n;
    }
    close(pipes[i]);
    int status = 0;
    waitpid(children[i], &status, 0);
    // A partial report is dropped whole, which leaves the defaults and their fault text in place.
    if (have == sizeof got) runs[i] = got;
    // Checked even when the figures arrived, since a child can still fail in its exit handlers.
    // The status is the raw wait value: on Linux, exit code 1 is shown as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      std::snprintf(runs[i].fault, sizeof runs[i].fault, "the run's process ended with status %d", status);
  }
  return runs;
}

void PrintFigures(uint64_t seed, const ChildRun& r) {
  std::printf("soak seed %llu: %ld frames, %d games, %d names entered; frames per scene:",
              (unsigned long long)seed, r.frames, r.games, r.nameEntries);
  for (int s = 0; s < kSceneCount; s++) std::printf(" %d:%ld", s, r.sceneFrames[s]);
  std::printf("\n");
}

// Each seed alone reaches only some scenes in this many frames; together they reach all.
TEST(Soak, SeedsTogetherReachEverySceneAndEveryNameLeavesAValidTable) {
  constexpr long kFrames = 20000;
  const std::vector<uint64_t> seeds = {1, 2, 3, 4, 5, 6};
  const std::vector<ChildRun> runs = RunSeeds(seeds, kFrames);
  int entries[kSceneCount] = {};
  long frames = 0;
  int names = 0;
  for (size_t i = 0; i < runs.size(); i++) {
    PrintFigures(seeds[i], runs[i]);
    EXPECT_STREQ(runs[i].fault, "") << "seed " << seeds[i];
    EXPECT_EQ(runs[i].frames, kFrames) << "seed " << seeds[i];
    for (int s = 0; s < kSceneCount; s++) entries[s] += runs[i].sceneEntries[s];
    frames += runs[i].frames;
    names += runs[i].nameEntries;
  }
  std::printf("soak: %zu runs, %ld frames, %d names entered\n", runs.size(), frames, names);
  for (int s = 0; s < kSceneCount; s++) EXPECT_GT(entries[s], 0) << "scene " << s << " never entered";
  // Without a single committed name, no table would have been checked and the run would prove
  // nothing about the file.
  EXPECT_GE(names, 1);
}

// Seed 11 runs twice in separate processes and must give equal traces; seed 12 shows that the
// trace does depend on the seed.
TEST(Soak, ASeedRepeatsItsRunExactlyAndAnotherSeedRunsOtherwise) {
  constexpr long kFrames = 4000;
  const std::vector<ChildRun> runs = RunSeeds({11, 11, 12}, kFrames);
  for (const ChildRun& r : runs) {
    // Assertions, not expectations: two runs that never reported would both hold trace 0 and
    // compare as equal below.
    ASSERT_STREQ(r.fault, "");
    ASSERT_EQ(r.frames, kFrames);
  }
  EXPECT_EQ(runs[0].trace, runs[1].trace) << "the frames of one seed differ between runs";
  for (int s = 0; s < kSceneCount; s++) EXPECT_EQ(runs[0].sceneFrames[s], runs[1].sceneFrames[s]) << "scene " << s;
  EXPECT_NE(runs[0].trace, runs[2].trace);
}

// The check itself must refuse what a torn or careless write leaves.
using Entries = std::vector<std::pair<std::string, std::string>>;

std::string TableText(const Entries& entries) {
  std::string text;
  for (const auto& e : entries) text += e.first + "\n" + e.second + "\n";
  return text;
}

TEST(ScoreTableCheck, TakesOnlyTenWholeEntriesBestFirst) {
  Entries ten;
  for (int i = 0; i < kRankingSize; i++) ten.push_back({"AB.", std::to_string(1000 - i)});
  ten[9].first = "";  // a name of no letters is a valid entry
  // Each change works on a copy, so one case cannot spoil the next. The lambdas capture nothing,
  // which lets them convert to a plain function pointer.
  auto with = [&](void (*change)(Entries&)) {
    Entries e = ten;
    change(e);
    return TableText(e);
  };
  // The scores run from 1000 down to 991. Cutting two characters turns the last line into 99,
  // still a number and still in order, so only the missing line end gives the cut away. Likewise
  // -5 in the last place keeps the order and is wrong only by its sign.
  const std::string good = TableText(ten);
  struct Case {
    const char* what;
    std::string text;
    bool valid;
  } cases[] = {
      {"ten entries", good, true},
      {"empty file", "", false},
      {"cut in the last line", good.substr(0, good.size() - 2), false},
      {"nine entries", with([](Entries& e) { e.pop_back(); }), false},
      {"eleven entries", with([](Entries& e) { e.push_back({"Z", "1"}); }), false},
      {"a name of four letters", with([](Entries& e) { e[3].first = "ABCD"; }), false},
      {"a letter the entry lacks", with([](Entries& e) { e[3].first = "ab"; }), false},
      {"a negative score", with([](Entries& e) { e[9].second = "-5"; }), false},
      {"a score that is text", with([](Entries& e) { e[2].second = "lots"; }), false},
      {"scores out of order", with([](Entries& e) { e[5].second = "2000"; }), false},
  };
  for (const Case& c : cases) {
    RankingEntry table[kRankingSize];
    std::string why;
    EXPECT_EQ(ParseScoreTable(c.text, table, &why), c.valid) << c.what << ": " << why;
  }
}

}  // namespace
