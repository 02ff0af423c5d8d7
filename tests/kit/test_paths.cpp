// The game's file paths: the first folder matched without regard to case, and the log.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "tests/kit/kit_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string Resolve(const char* path) {
  char out[256];
  if (ResolveGamePath(path, out, sizeof out) != 0) return "<error>";
  return out;
}

class PathTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    fs::create_directories("data/sub");
  }
};

TEST_F(PathTest, BothSpellingsReachOneFile) {
  FILE* out = OpenGameFile("./DATA/score.dat", "w");
  ASSERT_NE(out, nullptr);
  std::fputs("AAA\n100\n", out);
  std::fclose(out);
  FILE* in = OpenGameFile("./data/score.dat", "r");
  ASSERT_NE(in, nullptr);
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
  std::fclose(in);
  EXPECT_STREQ(line, "AAA\n");
  EXPECT_FALSE(fs::exists("DATA"));
  EXPECT_EQ(ReadFileText("data/score.dat"), "AAA\n100\n");
}

struct ResolveCase {
  const char* given;
  const char* resolved;
};

TEST_F(PathTest, OnlyTheFirstFolderIsMatchedWithoutCase) {
  const ResolveCase cases[] = {
      {"./DATA/score.dat", "./data/score.dat"},
      {"./data/score.dat", "./data/score.dat"},
      {"./Data/x", "./data/x"},
      {"DATA/x", "data/x"},
      {"./DATA/SUB/x", "./data/SUB/x"},       // deeper folders keep their case
      {"./DATA", "./DATA"},                    // no folder, just a name
      {"./SCORE.DAT", "./SCORE.DAT"},
      {"./nothere/x", "./nothere/x"},          // no such folder: as given
      {"./DATAX/x", "./DATAX/x"},
      {"/tmp/DATA/x", "/tmp/DATA/x"},          // absolute paths are used as given
      {"../DATA/x", "../DATA/x"},
      {".//DATA/x", ".//DATA/x"},
      {"", ""},
  };
  for (const ResolveCase& c : cases) EXPECT_EQ(Resolve(c.given), c.resolved) << c.given;
}

TEST_F(PathTest, AFileIsNotTakenForTheFolder) {
  fs::remove_all("data");
  WriteFileText("data", "a file");
  EXPECT_EQ(Resolve("./DATA/x"), "./DATA/x");
}

TEST_F(PathTest, ExactCaseWinsWhenBothFoldersExist) {
  fs::create_directories("DATA");
  fs::create_directories("Data");
  EXPECT_EQ(Resolve("./DATA/x"), "./DATA/x");
  EXPECT_EQ(Resolve("./data/x"), "./data/x");
  EXPECT_EQ(Resolve("./dATA/x"), "./DATA/x");  // the first in byte order
}

// Opens through a folder found under its own name skip the directory look, but whatever
// happens to the folders in between, each open reaches the file a fresh look would name.
TEST_F(PathTest, OpensFollowTheFoldersAsTheyAreNow) {
  const auto append = [](const char* path, const char* text) {
    FILE* f = OpenGameFile(path, "a+");
    if (!f) return false;
    std::fputs(text, f);
    std::fclose(f);
    return true;
  };
  ASSERT_TRUE(append("./data/log.txt", "1\n"));
  ASSERT_TRUE(append("./data/log.txt", "2\n"));
  EXPECT_EQ(ReadFileText("data/log.txt"), "1\n2\n");

  // The folder renamed: the same spelling now reaches it under its new case.
  fs::rename("data", "DATA");
  ASSERT_TRUE(append("./data/log.txt", "3\n"));
  EXPECT_EQ(ReadFileText("DATA/log.txt"), "1\n2\n3\n");

  // An exact folder that appears wins again.
  fs::create_directories("data");
  ASSERT_TRUE(append("./data/log.txt", "4\n"));
  EXPECT_EQ(ReadFileText("data/log.txt"), "4\n");

  // Another working directory, whose folder has another case.
  TempWorkDir other;
  other.Enter();
  fs::create_directories("Data");
  ASSERT_TRUE(append("./data/log.txt", "5\n"));
  EXPECT_EQ(ReadFileText("Data/log.txt"), "5\n");
  // And one without the folder at all: the open fails, with its log line, as before.
  TempWorkDir bare;
  bare.Enter();
  EXPECT_FALSE(append("./data/log.txt", "6\n"));
  EXPECT_FALSE(fs::exists("data"));
  bare.Leave();
  other.Leave();
  EXPECT_NE(LogText().find("File open failed: ./data/log.txt (mode a+)"), std::string::npos);
}

TEST_F(PathTest, ResolveNeverWritesPastItsBuffer) {
  char out[8];
  std::memset(out, 'z', sizeof out);
  EXPECT_EQ(ResolveGamePath("./DATA/score.dat", out, 8), -1);
  EXPECT_EQ(ResolveGamePath("./DATA/score.dat", out, 0), -1);
  EXPECT_EQ(ResolveGamePath(nullptr, out, 8), -1);
  EXPECT_EQ(ResolveGamePath("./DATA/x", out, 8), -1);  // 8 bytes and the zero do not fit
  EXPECT_EQ(ResolveGamePath("./DATA/", out, 8), 0);
  EXPECT_STREQ(out, "./data/");
}

TEST_F(PathTest, MissingFolderOpensAsGivenAndTheFailureIsLogged) {
  EXPECT_EQ(OpenGameFile("./nothere/score.dat", "r"), nullptr);
  EXPECT_EQ(OpenGameFile("./nothere/score.dat", "w"), nullptr);
  EXPECT_FALSE(fs::exists("nothere"));
  const std::string log = LogText();
  EXPECT_NE(log.find("./nothere/score.dat"), std::string::npos);
  EXPECT_NE(log.find(std::strerror(ENOENT)), std::string::npos);
  EXPECT_EQ(OpenGameFile(nullptr, "r"), nullptr);
}

TEST_F(PathTest, LogLineAppendsUntilTheKitEnds) {
  ASSERT_EQ(LogLine("damaged ./data/1.txt"), 0);
  EXPECT_NE(LogText().find("damaged ./data/1.txt\n"), std::string::npos);
  EndKit();
  LogLine("after the end");
  const std::string log = LogText();
  EXPECT_EQ(log.find("after the end"), std::string::npos);
  EXPECT_NE(log.find("end"), std::string::npos);
}

TEST(LogBeforeStart, LogLineWorksBeforeStartKit) {
  TempWorkDir work;
  work.Enter();
  EXPECT_EQ(LogLine("early line"), 0);
  SetScreenMode(8, 8, 32, 60);
  ASSERT_EQ(StartKit(), 0);
  const std::string log = ReadFileText("Log.txt");
  EXPECT_LT(log.find("early line"), log.find("start"));
}

}  // namespace
