// Test support: every game test runs in a temporary working directory whose ./data/ holds
// the generated data files, on the headless kit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A fresh temporary directory as the working directory from Enter() until Leave() (or the end
// of its life), when the old working directory is back and the temporary one is gone.
class TempWorkDir {
 public:
  TempWorkDir() = default;
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  ~TempWorkDir() { Leave(); }
  void Enter();
  void Leave();
  // The temporary directory (absolute).
  const std::string& Path() const { return dir_; }

 private:
  std::string dir_;
  std::string oldDir_;
  bool entered_ = false;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary working directory (absolute).
  const std::string& WorkDir() const { return work_.Path(); }
  // Runs StartGame(), as WinMain does before its loop; returns its result.
  int Start();
  // Runs n passes of the main loop; returns the number of passes that ran before it ended.
  int RunFrames(int n);
  // Holds exactly the given keys down (all others up) for the following frames.
  void HoldKeys(std::initializer_list<int> keys);

 private:
  TempWorkDir work_;
};

// A new temporary directory (absolute path).
std::string MakeTempDir();
// Links every generated data file into dir/data, leaving out score.dat and debug.txt.
void LinkDataFolder(const std::string& dir);
// Whole file as text; empty when missing.
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);
// Pixels of exactly this colour (0x00RRGGBB) on the visible screen in [x1,x2) x [y1,y2).
int PixelsOf(uint32_t colour, int x1, int y1, int x2, int y2);
// Path of a file under tests/fixtures.
std::string FixturePath(const std::string& name);
