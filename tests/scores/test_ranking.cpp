// The high-score table and its file: reading, sorting, inserting, resetting and the safe write.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scores/ranking.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

// "NAM:score" for every entry, comma-separated, so a whole table compares in one line.
std::string TableText(const RankingEntry* table) {
  // strnlen stops after four characters, so a name that lost its ending zero shows as a wrong text
  // instead of running on into the score. An empty entry comes out as ":0".
  std::string out;
  for (int i = 0; i < kRankingSize; i++) {
    if (i) out += ",";
    out += std::string(table[i].name, strnlen(table[i].name, 4)) + ":" + std::to_string(table[i].score);
  }
  return out;
}

// The file bytes a table of "NAM:score,..." is written as.
std::string FileText(const std::string& table) {
  std::string out;
  size_t start = 0;
  // The last entry has no comma after it: end then becomes the text's size and start passes it,
  // which ends the loop. "AAA:5,:0" gives "AAA\n5\n" and then "\n0\n", an empty name being a blank
  // line.
  while (start <= table.size()) {
    size_t end = table.find(',', start);
    if (end == std::string::npos) end = table.size();
    std::string entry = table.substr(start, end - start);
    size_t colon = entry.find(':');
    out += entry.substr(0, colon) + "\n" + entry.substr(colon + 1) + "\n";
    start = end + 1;
  }
  return out;
}

// Gives every slot a known stale value, so a test can tell an entry that was really read or
// cleared from one that was left as it stood.
void FillTable(RankingEntry* table, const char* name, int score) {
  for (int i = 0; i < kRankingSize; i++) {
    snprintf(table[i].name, sizeof table[i].name, "%s", name);
    table[i].score = score;
  }
}

// The tests reach the table's file both by ScorePath() and as ./data/score.dat, which are the same
// file only while the working directory is WorkDir().
class RankingTest : public GameTest {
 protected:
  std::string ScorePath() const { return WorkDir() + "/data/score.dat"; }
  void UseScoreFixture(const std::string& fixture) {
    // Table-driven tests copy a fixture over what the case before wrote; without the overwrite
    // option copy_file would fail on the second case.
    fs::copy_file(FixturePath("scores/" + fixture), ScorePath(), fs::copy_options::overwrite_existing);
  }
  void UseDefaultFixture(const std::string& fixture) {
    // The old default has to go first, since copy_file without an option refuses a target that
    // exists. An empty fixture name stops here and leaves no default file at all.
    fs::remove(WorkDir() + "/data/default.dat");
    if (!fixture.empty()) fs::copy_file(FixturePath("scores/" + fixture), WorkDir() + "/data/default.dat");
  }
  std::string LogText() const { return ReadFileText(WorkDir() + "/Log.txt"); }
};

// count is the number of entries read whole, while table lists all ten slots, the unread ones as
// ":0".
struct ReadCase {
  const char* fixture;
  int count;
  const char* table;
};

TEST_F(RankingTest, ReaderTakesEveryFileShapeAndNeverMoreThanTenEntries) {
  const ReadCase cases[] = {
      {"sorted.dat", 10, "AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200,JJJ:100"},
      {"crlf.dat", 10, "AAA:900,BBB:800,CCC:700,DDD:600,EEE:500,FFF:400,GGG:300,HHH:200,III:100,JJJ:0"},
      // The rest of an over-long name is skipped, so the score after it still reads.
      {"long_names.dat", 10, "ABC:900,BB:800,CCC:700,D:600,EEE:500,FFF:400,GGG:300,HHH:200,III:100,JJJ:50"},
      {"short.dat", 3, "AAA:900,BBB:800,CCC:700,:0,:0,:0,:0,:0,:0,:0"},
      {"negative.dat", 10, "AAA:-10,BBB:-2147483648,CCC:0,DDD:-999,EEE:-1,FFF:-5,GGG:-6,HHH:-7,III:-8,JJJ:-9"},
      // A score that is no number ends the reading; what came before it stays.
      {"bad_score.dat", 2, "AAA:900,BBB:800,:0,:0,:0,:0,:0,:0,:0,:0"},
      // Any white space between fields, blank lines and a missing last line break.
      {"loose.dat", 10, "AAA:900,BBB:800,CCC:700,DDD:600,EEE:500,FFF:400,GGG:300,HHH:200,III:100,JJJ:0"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    RankingEntry table[kRankingSize];
    // Each case starts from ten OLD:77 entries, so the seven ":0" that short.dat expects show that
    // the reader clears the slots it does not fill.
    FillTable(table, "OLD", 77);
    EXPECT_EQ(ReadRankingFile(FixturePath(std::string("scores/") + c.fixture).c_str(), table), c.count);
    EXPECT_EQ(TableText(table), c.table);
    // The fourth byte must be zero even where the name in the file was longer than three letters,
    // or later string calls would run past it.
    for (const RankingEntry& e : table) EXPECT_EQ(e.name[3], '\0');
  }
}

TEST_F(RankingTest, ReaderHoldsOutOfRangeScoresAtTheIntLimits) {
  // The twenty-digit scores fit neither 32 nor 64 bits, so the reader has to clamp them and still
  // go on to the next entry.
  WriteFileText(ScorePath(), "AAA\n99999999999999999999\nBBB\n-99999999999999999999\nCCC\n2147483647\n");
  RankingEntry table[kRankingSize];
  EXPECT_EQ(ReadRankingFile("./data/score.dat", table), 3);
  EXPECT_EQ(table[0].score, 2147483647);
  // Written as a difference because 2147483648 does not fit an int and so cannot be negated as
  // one.
  EXPECT_EQ(table[1].score, -2147483647 - 1);
  EXPECT_EQ(table[2].score, 2147483647);
}

TEST_F(RankingTest, MissingAndShortFilesGiveEmptyEntriesAndAreLogged) {
  RankingEntry table[kRankingSize];
  FillTable(table, "OLD", 77);
  // A missing file gives -1, apart from the count a short file gives, and the stale entries are
  // cleared all the same.
  EXPECT_EQ(ReadRankingFile("./data/nothing.dat", table), -1);
  EXPECT_EQ(TableText(table), ":0,:0,:0,:0,:0,:0,:0,:0,:0,:0");
  EXPECT_NE(LogText().find("nothing.dat"), std::string::npos);

  UseScoreFixture("short.dat");
  EXPECT_EQ(ReadRankingFile("./data/score.dat", table), 3);
  EXPECT_NE(LogText().find("3 of 10"), std::string::npos);
}

// The fixture is in no sorted order (CCC:0 follows BBB:-2147483648), so equal bytes show that
// writing keeps the order given and does not sort.
TEST_F(RankingTest, WrittenFileIsTwentyLinesAndReadsBackTheSame) {
  RankingEntry table[kRankingSize];
  UseScoreFixture("negative.dat");
  ReadRankingFile("./data/score.dat", table);
  ASSERT_EQ(WriteRankingFile("./data/score.dat", table), 1);
  EXPECT_EQ(ReadFileText(ScorePath()),
            FileText("AAA:-10,BBB:-2147483648,CCC:0,DDD:-999,EEE:-1,FFF:-5,GGG:-6,HHH:-7,III:-8,JJJ:-9"));
  EXPECT_FALSE(fs::exists(ScorePath() + ".tmp"));
}

TEST_F(RankingTest, EmptyNamesSurviveAWriteAndReadBack) {
  // A short file's empty entries are written as empty name lines; they must not shift the
  // entries after them when the file is read again (a negative score sorts below them).
  WriteFileText(ScorePath(), "AAA\n900\nNEG\n-5\n");
  // The read gives AAA, NEG and eight empty entries of score 0. Sorting puts those eight between
  // 900 and -5, and -100 is below the new tenth, so NEW stays out while the file is still
  // rewritten.
  InsertRankingEntry("NEW", -100);
  EXPECT_EQ(TableText(ranking), "AAA:900,:0,:0,:0,:0,:0,:0,:0,:0,NEG:-5");
  EXPECT_EQ(ReadFileText(ScorePath()), FileText("AAA:900,:0,:0,:0,:0,:0,:0,:0,:0,NEG:-5"));
  EXPECT_NE(ReadFileText(ScorePath()).find("900\n\n0\n\n0\n"), std::string::npos);
  RankingEntry again[kRankingSize];
  // Ten means that the blank name lines counted as entries. Were they skipped, the 0 after the
  // first would be taken for a name.
  EXPECT_EQ(ReadRankingFile("./data/score.dat", again), 10);
  EXPECT_EQ(TableText(again), TableText(ranking));
}

struct SortCase {
  const char* name;
  std::vector<std::pair<const char*, int>> in;
  const char* out;
};

// Stable order matters because equal scores keep their places in the table. The lowest int is
// among the cases since a comparison by subtraction would overflow on it: 1 - (-2147483648) is
// beyond the int range.
TEST(SortRanking, SortsBestFirstAndKeepsTheOrderOfEqualScores) {
  const SortCase cases[] = {
      {"already sorted", {{"A", 3}, {"B", 2}, {"C", 1}}, "A:3,B:2,C:1"},
      {"reversed", {{"A", 1}, {"B", 2}, {"C", 3}}, "C:3,B:2,A:1"},
      {"equal scores stay in order", {{"E1", 5}, {"LO", 1}, {"E2", 5}, {"HI", 9}, {"E3", 5}}, "HI:9,E1:5,E2:5,E3:5,LO:1"},
      {"negatives last", {{"N", -1}, {"Z", 0}, {"M", -2147483647 - 1}, {"P", 1}}, "P:1,Z:0,N:-1,M:-2147483648"},
      {"one entry", {{"A", 1}}, "A:1"},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    RankingEntry table[kRankingSize] = {};
    for (size_t i = 0; i < c.in.size(); i++) {
      snprintf(table[i].name, 4, "%s", c.in[i].first);
      table[i].score = c.in[i].second;
    }
    // An entry beyond count stays where it is.
    snprintf(table[c.in.size()].name, 4, "OUT");
    // 1000 is above every score in the cases, so a sort that went one entry too far would bring
    // OUT to the front.
    table[c.in.size()].score = 1000;
    SortRanking(table, static_cast<int>(c.in.size()));
    std::string got;
    for (size_t i = 0; i < c.in.size(); i++) {
      if (i) got += ",";
      got += std::string(table[i].name) + ":" + std::to_string(table[i].score);
    }
    EXPECT_EQ(got, c.out);
    EXPECT_STREQ(table[c.in.size()].name, "OUT");
  }
}

// The pair stands worst first, so a sort that ignored the count would swap it.
TEST(SortRanking, CountZeroChangesNothing) {
  RankingEntry table[2] = {{"A", 1}, {"B", 2}};
  SortRanking(table, 0);
  EXPECT_STREQ(table[0].name, "A");
  EXPECT_STREQ(table[1].name, "B");
}

// fixture is the file before the call; table is what both the memory and the file must hold after
// it.
struct InsertCase {
  const char* why;
  const char* fixture;
  const char* name;
  int score;
  const char* table;
};

// A score has to beat the tenth to get in: against JJJ:100, 101 takes its place and 100 does not.
// Among equals the newcomer goes last, so 800 lands fourth, behind BBB and CCC.
TEST_F(RankingTest, InsertPlacesTheScoreAndAlwaysWritesTheFileBack) {
  const InsertCase cases[] = {
      {"new best", "sorted.dat", "NEW", 1000,
       "NEW:1000,AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200"},
      {"equal to an entry goes after it", "sorted.dat", "NEW", 800,
       "AAA:900,BBB:800,CCC:800,NEW:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200"},
      {"just above the tenth", "sorted.dat", "NEW", 101,
       "AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200,NEW:101"},
      {"equal to the tenth stays out", "sorted.dat", "NEW", 100,
       "AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200,JJJ:100"},
      {"lower stays out", "sorted.dat", "NEW", 5,
       "AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200,JJJ:100"},
      {"unsorted file comes back sorted though the score stays out", "unsorted.dat", "NEW", -100,
       "TOP:900,SEC:850,HI.:800,MID:600,EQ1:500,EQ2:500,EQ3:500,LOW:100,ZER:0,NEG:-50"},
      {"unsorted file, score among equals", "unsorted.dat", "NEW", 500,
       "TOP:900,SEC:850,HI.:800,MID:600,EQ1:500,EQ2:500,EQ3:500,NEW:500,LOW:100,ZER:0"},
      {"only three letters of the name", "sorted.dat", "LONGER", 950,
       "LON:950,AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200"},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.why);
    UseScoreFixture(c.fixture);
    // Stale entries in memory must not reach the result: the insert starts from the file, not from
    // what ranking held.
    FillTable(ranking, "OLD", 77);
    InsertRankingEntry(c.name, c.score);
    EXPECT_EQ(TableText(ranking), c.table);
    EXPECT_EQ(ReadFileText(ScorePath()), FileText(c.table));
  }
}

TEST_F(RankingTest, TheUpperAndLowerCaseFolderNamesReachOneFile) {
  UseScoreFixture("sorted.dat");
  InsertRankingEntry("NEW", 1000);  // reads and writes ./DATA/score.dat
  // On a file system that tells case apart, a second folder would mean that inserts and resets
  // work on different files.
  EXPECT_FALSE(fs::exists(WorkDir() + "/DATA"));
  EXPECT_EQ(ReadFileText(ScorePath()).substr(0, 9), "NEW\n1000\n");
  UseDefaultFixture("default_unsorted.dat");
  ResetRanking();  // writes ./data/score.dat
  // The insert must find what the reset wrote. It sorts the ten defaults best first and ZZZ:10
  // drops out for TOP; had it read another file, NEW and AAA would be here.
  InsertRankingEntry("TOP", 5000);
  EXPECT_EQ(TableText(ranking), "TOP:5000,QQQ:100,RRR:90,SSS:80,TTT:70,UUU:60,VVV:50,WWW:40,XXX:30,YYY:20");
}

TEST_F(RankingTest, AFailedWriteLeavesTheOldFileWhole) {
  UseScoreFixture("sorted.dat");
  const std::string before = ReadFileText(ScorePath());
  // A folder where the temporary file would go makes the write fail (tests run as root, so
  // permissions would not).
  fs::create_directory(ScorePath() + ".tmp");
  InsertRankingEntry("NEW", 1000);
  EXPECT_EQ(ReadFileText(ScorePath()), before);
  // Cleaning up after the failure must not remove what already stood at the temporary path; it
  // also keeps the reset below blocked.
  EXPECT_TRUE(fs::is_directory(ScorePath() + ".tmp"));
  // Nothing is lost in memory.
  EXPECT_EQ(TableText(ranking), "NEW:1000,AAA:900,BBB:800,CCC:800,DDD:700,EEE:600,FFF:500,GGG:400,HHH:300,III:200");
  EXPECT_NE(LogText().find("unchanged"), std::string::npos);

  // With a default table present, the blocked write is the one thing left that can keep the reset
  // from changing the file.
  UseDefaultFixture("default_unsorted.dat");
  ResetRanking();
  EXPECT_EQ(ReadFileText(ScorePath()), before);
}

TEST_F(RankingTest, ResetWritesTheDefaultTableInItsOwnOrderAndLeavesMemoryAlone) {
  UseScoreFixture("sorted.dat");
  UseDefaultFixture("default_unsorted.dat");
  FillTable(ranking, "MEM", 1);
  ResetRanking();
  EXPECT_EQ(ReadFileText(ScorePath()), ReadFileText(FixturePath("scores/default_unsorted.dat")));
  EXPECT_EQ(TableText(ranking), "MEM:1,MEM:1,MEM:1,MEM:1,MEM:1,MEM:1,MEM:1,MEM:1,MEM:1,MEM:1");
  // Loading does not sort either: ZZZ:10 stays first although it is the lowest. Order is restored
  // only when an entry is inserted.
  LoadRankingTable();
  EXPECT_EQ(TableText(ranking), "ZZZ:10,YYY:20,XXX:30,WWW:40,VVV:50,UUU:60,TTT:70,SSS:80,RRR:90,QQQ:100");
}

// A missing default leaves the scores alone, unlike an empty one, which counts as a table of ten
// empty entries and replaces them.
TEST_F(RankingTest, ResetWithoutADefaultFileKeepsTheScores) {
  UseScoreFixture("sorted.dat");
  const std::string before = ReadFileText(ScorePath());
  UseDefaultFixture("");
  ResetRanking();
  EXPECT_EQ(ReadFileText(ScorePath()), before);
  EXPECT_NE(LogText().find("no default table"), std::string::npos);
}

TEST_F(RankingTest, ResetFromAnEmptyOrShortDefaultFileFillsTheRestWithEmptyEntries) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ":0,:0,:0,:0,:0,:0,:0,:0,:0,:0"},
      {"AAA\n5\nBBB\n3\n", "AAA:5,BBB:3,:0,:0,:0,:0,:0,:0,:0,:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    UseScoreFixture("sorted.dat");
    UseDefaultFixture("");  // the link into the generated data goes, not what it points to
    WriteFileText(WorkDir() + "/data/default.dat", c.first);
    ResetRanking();
    EXPECT_EQ(ReadFileText(ScorePath()), FileText(c.second));
  }
}

// Tests run as root, whom file permissions do not stop, so a link to itself stands for a
// high-score file that is there but cannot be opened.
TEST_F(RankingTest, AHighScoreFileThatCannotBeReadIsNeverWrittenOver) {
  // The target is taken relative to the link's own folder, so the link leads back to itself and
  // opening it fails, though the name is there.
  fs::create_symlink("score.dat", ScorePath());
  FillTable(ranking, "OLD", 77);
  LoadRankingTable();
  EXPECT_EQ(TableText(ranking), ":0,:0,:0,:0,:0,:0,:0,:0,:0,:0");
  // A default table is at hand, yet the load must not put it here: only a missing file may be made
  // from the default, not an unreadable one.
  EXPECT_TRUE(fs::is_symlink(ScorePath()));
  EXPECT_NE(LogText().find("unreadable"), std::string::npos);

  InsertRankingEntry("NEW", 500);
  EXPECT_TRUE(fs::is_symlink(ScorePath()));
  // The insert starts from the cleared table its failed read gives, so the new score shows in
  // memory even though it is not saved.
  EXPECT_EQ(TableText(ranking), "NEW:500,:0,:0,:0,:0,:0,:0,:0,:0,:0");
  EXPECT_FALSE(fs::exists(ScorePath() + ".tmp"));
}

TEST_F(RankingTest, FirstStartMakesTheHighScoreFileFromTheDefault) {
  ASSERT_FALSE(fs::exists(ScorePath()));
  ASSERT_EQ(Start(), 0);  // the new-game reset reads the table
  EXPECT_EQ(ReadFileText(ScorePath()), ReadFileText(WorkDir() + "/data/default.dat"));
  RankingEntry fromDefault[kRankingSize];
  // The default in use must be full, ten entries each with a name, or a first start would show
  // gaps.
  EXPECT_EQ(ReadRankingFile("./data/default.dat", fromDefault), 10);
  EXPECT_EQ(TableText(ranking), TableText(fromDefault));
  for (const RankingEntry& e : ranking) EXPECT_NE(e.name[0], '\0');
}

TEST_F(RankingTest, FirstStartWithNeitherFileLeavesEmptyEntriesAndWritesNothing) {
  UseDefaultFixture("");
  FillTable(ranking, "OLD", 77);
  LoadRankingTable();
  EXPECT_EQ(TableText(ranking), ":0,:0,:0,:0,:0,:0,:0,:0,:0,:0");
  // An empty table written here would count as an existing file at the next load, which would then
  // no longer turn to the default.
  EXPECT_FALSE(fs::exists(ScorePath()));
}

TEST_F(RankingTest, FirstStartWithAnEmptyDefaultFileWritesTenEmptyEntries) {
  UseDefaultFixture("");
  WriteFileText(WorkDir() + "/data/default.dat", "");
  LoadRankingTable();
  EXPECT_EQ(TableText(ranking), ":0,:0,:0,:0,:0,:0,:0,:0,:0,:0");
  // Each empty entry is a blank line and a 0, so an empty default still gives a file of twenty
  // lines.
  EXPECT_EQ(ReadFileText(ScorePath()), FileText(":0,:0,:0,:0,:0,:0,:0,:0,:0,:0"));
}

// The folder at the temporary path blocks the write, so the table shown has to come from the
// default itself and not from a read of the new file.
TEST_F(RankingTest, FirstStartInAnUnwritableFolderStillShowsTheDefaultTable) {
  fs::create_directory(ScorePath() + ".tmp");
  LoadRankingTable();
  EXPECT_FALSE(fs::exists(ScorePath()));
  RankingEntry fromDefault[kRankingSize];
  ReadRankingFile("./data/default.dat", fromDefault);
  EXPECT_EQ(TableText(ranking), TableText(fromDefault));
}

}  // namespace

namespace {

// A kill during a write leaves the temporary file; the next start removes it and reads the
// table that the write did not get to replace.
TEST_F(RankingTest, StartRemovesATemporaryFileLeftByACutOffWrite) {
  UseScoreFixture("sorted.dat");
  const std::string before = ReadFileText(ScorePath());
  // The leftover stops inside AAA's 900 and has NEW:1000 on top, so a start that took it for the
  // table would give 1000 as the best score below.
  WriteFileText(ScorePath() + ".tmp", "NEW\n1000\nAAA\n9");
  ASSERT_EQ(Start(), 0);
  EXPECT_FALSE(fs::exists(ScorePath() + ".tmp"));
  EXPECT_EQ(ReadFileText(ScorePath()), before);
  EXPECT_EQ(ranking[0].score, 900);
  EXPECT_NE(LogText().find("score.dat.tmp: left by a write that was cut off; removed"), std::string::npos)
      << LogText();
}

// Guards against a start that logs the removal without having found anything to remove.
TEST_F(RankingTest, StartWithoutALeftoverSaysNothingOfIt) {
  UseScoreFixture("sorted.dat");
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(LogText().find("score.dat.tmp"), std::string::npos) << LogText();
}

}  // namespace
