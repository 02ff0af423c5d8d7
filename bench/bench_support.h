// Shared by the benchmarks that time whole game calls: a temporary working directory whose
// ./data/ links the generated data files, and the figures of a list of timings.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Makes a temporary directory, links every file of the data folder into its data/ (all but
// the high-score file, which is copied, since the game writes it) and makes it the working
// directory. Returns its path.
inline std::string EnterWorkDir(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  std::string templ = (fs::temp_directory_path() / "vorlenix-bench-XXXXXX").string();
  if (!mkdtemp(templ.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  const fs::path data = fs::path(templ) / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(dataFolder)) {
    const std::string name = entry.path().filename().string();
    if (name == "debug.txt" || name[0] == '.') continue;
    if (name == "score.dat")
      fs::copy_file(entry.path(), data / name);
    else
      fs::create_symlink(fs::absolute(entry.path()), data / name);
  }
  if (!fs::exists(data / "score.dat") && fs::exists(data / "default.dat"))
    fs::copy_file(data / "default.dat", data / "score.dat");
  fs::current_path(templ);
  return templ;
}

inline void LeaveWorkDir(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(dir, ignored);
}

struct Figures {
  double median = 0;
  double p99 = 0;
  double max = 0;
};

// Median (the middle one, or the mean of the two middle ones), the 99th percentile (nearest
// rank) and the maximum, in the unit of the timings.
inline Figures Summarise(std::vector<double> times) {
  Figures f;
  if (times.empty()) return f;
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  f.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  const size_t rank = (size_t)std::ceil(0.99 * (double)n);
  f.p99 = times[std::min(n, std::max<size_t>(rank, 1)) - 1];
  f.max = times.back();
  return f;
}

}  // namespace bench
