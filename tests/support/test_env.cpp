/*
 * Gives a game test a throwaway working directory full of links to the generated data, and steps
 * the game from inside it. SetUp enters the directory before it links the data, and TearDown goes
 * back to the old one and deletes it. Between the two, Start and RunFrames drive the game,
 * HoldKeys sets its input and PixelsOf reads its screen.
 */
#include "tests/support/test_env.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/main_loop.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace fs = std::filesystem;

std::string MakeTempDir() {
  std::string templ = (fs::temp_directory_path() / "vorlenix-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
  char* made = mkdtemp(templ.data());
  if (!made) std::abort();
  return made;
}

void LinkDataFolder(const std::string& dir) {
  fs::path data = fs::path(dir) / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(VORLENIX_TEST_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == "score.dat" || name == "debug.txt" || name[0] == '.') continue;
    fs::create_symlink(entry.path(), data / name);
  }
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

int PixelsOf(uint32_t colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++)
      if (TestGetPixel(kVisibleScreen, x, y) == colour) n++;
  return n;
}

std::string FixturePath(const std::string& name) { return std::string(VORLENIX_FIXTURE_DIR) + "/" + name; }

void TempWorkDir::Enter() {
  oldDir_ = fs::current_path().string();
  dir_ = MakeTempDir();
  fs::current_path(dir_);
  entered_ = true;
}

void TempWorkDir::Leave() {
  if (!entered_) return;
  // Cleared first, so the Leave() in the destructor does nothing after an explicit one.
  entered_ = false;
  fs::current_path(oldDir_);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void GameTest::SetUp() {
  work_.Enter();
  LinkDataFolder(work_.Path());
}

void GameTest::TearDown() { work_.Leave(); }

int GameTest::Start() { return StartGame(); }

int GameTest::RunFrames(int n) {
  for (int i = 0; i < n; i++) {
    // The pass that ends the loop is not counted: if the third one returns false, the result is 2.
    if (!RunLoopPass()) return i;
  }
  return n;
}

void GameTest::HoldKeys(std::initializer_list<int> keys) {
  TestReleaseAllKeys();
  for (int k : keys) TestSetKey(k, true);
}
