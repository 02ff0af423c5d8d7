// The folder the game runs in: the working directory when it holds the data, else the program's.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/data_folder.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
  const char* name;
  const char* inWork;     // what the working directory holds as "data" (nullptr: nothing)
  const char* inProgram;  // the same for the program's folder
  const char* chosen;     // "work", "program" or ""
};

// A folder name makes a folder; "file:" makes a plain file of that name instead.
void Make(const std::string& dir, const char* entry) {
  if (!entry) return;
  const std::string e = entry;
  if (e.rfind("file:", 0) == 0)
    WriteFileText(dir + "/" + e.substr(5), "not a folder");
  else
    fs::create_directories(dir + "/" + e);
}

TEST(RunFolder, TheWorkingDirectoryWithDataWinsElseTheProgramsFolder) {
  const FolderCase cases[] = {
      {"both hold data", "data", "data", "work"},
      {"only the working directory", "data", nullptr, "work"},
      {"only the program's folder", nullptr, "data", "program"},
      {"neither", nullptr, nullptr, ""},
      {"any letter case", "DATA", "Data", "work"},
      {"upper case in the program's folder", nullptr, "DATA", "program"},
      {"a file called data is no data folder", "file:data", "file:DATA", ""},
      {"a longer name is no data folder", "data2", "database", ""},
  };
  for (const FolderCase& c : cases) {
    const std::string work = MakeTempDir(), program = MakeTempDir();
    Make(work, c.inWork);
    Make(program, c.inProgram);
    const std::string chosen = c.chosen;
    const std::string want = chosen == "work" ? work : chosen == "program" ? program : "";
    EXPECT_EQ(kit::ChooseRunFolder(work, program), want) << c.name;
    fs::remove_all(work);
    fs::remove_all(program);
  }
}

TEST(RunFolder, TheProgramFolderIsWhereTheProgramFileIs) {
  const std::string folder = kit::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_regular_file(folder + "/" + fs::read_symlink("/proc/self/exe").filename().string()));
}

// The test program's own folder holds no data folder, so only the working directory can.
TEST(RunFolder, StaysInAWorkingDirectoryWithData) {
  ASSERT_FALSE(kit::HoldsDataFolder(kit::ProgramFolder()));
  TempWorkDir work;
  work.Enter();
  fs::create_directories("Data");
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit::EnterRunFolder(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fs::current_path().string(), work.Path());
  EXPECT_FALSE(fs::exists("Log.txt"));
}

TEST(RunFolder, WithoutDataAnywhereSaysWhereItLookedAndFails) {
  ASSERT_FALSE(kit::HoldsDataFolder(kit::ProgramFolder()));
  TempWorkDir work;
  work.Enter();
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit::EnterRunFolder(), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fs::current_path().string(), work.Path());
  // One line, naming both folders, and the same line in the log.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_NE(said.find(work.Path()), std::string::npos) << said;
  EXPECT_NE(said.find(kit::ProgramFolder()), std::string::npos) << said;
  EXPECT_NE(ReadFileText("Log.txt").find(said), std::string::npos);
}

}  // namespace
