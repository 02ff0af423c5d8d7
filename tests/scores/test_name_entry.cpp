// The name entry: letters by the new-press rule, the commit, the ranking after it and the
// fresh start of the next entry.
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/name_entry.h"
#include "scores/ranking.h"
#include "scores/ranking_display.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

class NameEntryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    RunFrames(1);
    EnterNameEntry(123456);
  }
  // As the stage results leave it after stage 2.
  void EnterNameEntry(int finalScore) {
    score = finalScore;
    stage = 2;
    scene = kSceneNameEntry;
  }
  // One frame with exactly these keys down.
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    ASSERT_EQ(RunFrames(1), 1);
  }
  // A press and release of each key in turn.
  void Tap(std::initializer_list<int> keys) {
    for (int k : keys) {
      Frame({k});
      Frame({});
    }
  }
  int EntriesNamed(const char* name) {
    RankingEntry table[kRankingSize];
    ReadRankingFile("./data/score.dat", table);
    int n = 0;
    for (const RankingEntry& e : table) n += std::string(e.name) == name;
    return n;
  }
};

TEST_F(NameEntryTest, KeysHeldWhenTheEntryBeginsDoNothingUntilPressedAgain) {
  for (int i = 0; i < 5; i++) Frame({kKeyZ, kKeySpace, kKeyRight, kKeyDown, kKeyEnter});
  EXPECT_EQ(nameLength, 0);
  EXPECT_EQ(letterColumn, 0);
  EXPECT_EQ(letterRow, 0);
  Frame({});
  Frame({kKeyRight});
  EXPECT_EQ(letterColumn, 1);
}

TEST_F(NameEntryTest, CursorMovesOneCellPerPressAndStopsAtTheEdges) {
  Frame({});
  for (int i = 0; i < 30; i++) Frame({kKeyRight});  // held: one move
  EXPECT_EQ(letterColumn, 1);
  Frame({});
  for (int i = 0; i < 12; i++) Tap({kKeyRight});
  EXPECT_EQ(letterColumn, 8);
  Tap({kKeyDown, kKeyDown, kKeyDown, kKeyDown});
  EXPECT_EQ(letterRow, 2);
  Tap({kKeyZ});
  EXPECT_STREQ(nameBuffer, ".");
  Tap({kKeyUp, kKeyUp, kKeyUp});
  EXPECT_EQ(letterRow, 0);
  for (int i = 0; i < 10; i++) Tap({kKeyLeft});
  EXPECT_EQ(letterColumn, 0);
  Tap({kKeyDown, kKeyRight, kKeySpace});
  EXPECT_STREQ(nameBuffer, ".K");
}

TEST_F(NameEntryTest, FourPressesGiveThreeLettersAndDeleteTakesTheLastBack) {
  Frame({});
  Tap({kKeyX});  // nothing to delete
  EXPECT_EQ(nameLength, 0);
  Tap({kKeyZ, kKeyRight, kKeySpace, kKeyRight, kKeyZ, kKeyRight, kKeyZ});
  EXPECT_STREQ(nameBuffer, "ABC");
  EXPECT_EQ(nameLength, 3);
  Frame({kKeyZ, kKeySpace});  // both new in one frame: still one letter at most
  Frame({});
  EXPECT_STREQ(nameBuffer, "ABC");
  Tap({kKeyX});
  EXPECT_STREQ(nameBuffer, "AB");
  EXPECT_EQ(nameBuffer[2], '\0');
  // With fewer than three letters, a letter and a delete in one frame cancel out.
  Frame({kKeyZ, kKeyX});
  Frame({});
  EXPECT_STREQ(nameBuffer, "AB");
}

TEST_F(NameEntryTest, TheGridTheCursorBoxAndTheNameStandWhereTheyShould) {
  Frame({});
  Tap({kKeyDown, kKeyRight, kKeyZ});  // K
  for (int i = 0; i < 7; i++) Tap({kKeyRight});
  Tap({kKeyDown, kKeyZ});  // the full stop at row 2, column 8
  ASSERT_STREQ(nameBuffer, "K.");
  std::vector<uint32_t> got;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 240; x++) got.push_back(TestGetPixel(kVisibleScreen, x, y));

  ClearTarget();
  const char* const rows[] = {"ABCDEFGHI", "JKLMNOPQR", "STUVWXYZ."};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 9; c++) {
      const char letter[2] = {rows[r][c], 0};
      DrawTextAt(30 + 14 * c, 160 + 20 * r, letter, MakeColor(255, 255, 255), 0);
    }
  DrawRect(142, 200, 155, 215, MakeColor(255, 0, 0), 0);
  DrawTextAt(0, 0, "K.", MakeColor(255, 0, 0), 0);
  std::vector<uint32_t> want;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 240; x++) want.push_back(TestGetPixel(TestDrawTarget(), x, y));
  EXPECT_TRUE(got == want);
}

TEST_F(NameEntryTest, PromptsPulseInRedBeforeThreeLettersThenAskForEnterInWhite) {
  Frame({});
  EXPECT_GT(PixelsOf(0xFF0000, 0, 250, 240, 266), 0);
  EXPECT_GT(PixelsOf(0xFF0000, 0, 270, 240, 286), 0);
  EXPECT_EQ(PixelsOf(0xFFFFFF, 0, 250, 240, 266), 0);
  Tap({kKeyZ, kKeyZ, kKeyZ});
  EXPECT_GT(PixelsOf(0xFFFFFF, 0, 250, 240, 266), 0);
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 270, 240, 286), 0);
  Tap({kKeyX});
  EXPECT_EQ(PixelsOf(0xFFFFFF, 0, 250, 240, 266), 0);
  EXPECT_GT(TestCountLitPixels(kVisibleScreen, 0, 270, 240, 286), 0);
}

TEST(NameEntryPulse, RedRunsFrom255DownTo99AndBackInACycleOf158Frames) {
  // promptRed after n frames, starting from 255 with step +2.
  const std::pair<int, int> cases[] = {{1, 257}, {2, 255}, {3, 253}, {80, 99}, {81, 101}, {158, 255}, {159, 257}, {160, 255}};
  int frames = 0;
  for (const auto& c : cases) {
    for (; frames < c.first; frames++) RunNameEntry();
    EXPECT_EQ(promptRed, c.second) << "after " << c.first << " frames";
  }
}

TEST_F(NameEntryTest, EnterCommitsOnlyAtThreeLettersAndInsertsOnce) {
  Frame({});
  Tap({kKeyZ, kKeyZ, kKeyEnter});
  EXPECT_EQ(nameCommitted, 0);
  EXPECT_EQ(EntriesNamed("AA"), 0);
  Tap({kKeyRight, kKeyZ, kKeyEnter});
  EXPECT_EQ(nameCommitted, 1);
  EXPECT_EQ(EntriesNamed("AAB"), 1);
  EXPECT_EQ(ranking[0].score, 123456);
  EXPECT_STREQ(ranking[0].name, "AAB");
  for (int i = 0; i < 5; i++) Tap({kKeyEnter});
  EXPECT_EQ(EntriesNamed("AAB"), 1);
}

TEST_F(NameEntryTest, TheEndOfTheRankingStopsTheMusicResetsTheGameAndStartsTheNextEntryAfresh) {
  difficulty = 0;
  Frame({});
  Tap({kKeyDown, kKeyZ, kKeyZ, kKeyZ});
  Frame({kKeyEnter});  // commit; the ranking shows its first frame in this one
  EXPECT_EQ(rankingTimer, 1);
  TestClearCalls();
  HoldKeys({kKeyEnter, kKeyZ, kKeyRight});
  RunFrames(599);
  EXPECT_EQ(scene, kSceneNameEntry);
  EXPECT_TRUE(TestCallsOf("StopMusicFile").empty());
  RunFrames(1);  // the 601st call of the showing
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(TestCallsOf("StopMusicFile").size(), 1u);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(rankingTimer, 0);
  EXPECT_EQ(nameLength, 0);
  EXPECT_EQ(nameCommitted, 0);
  EXPECT_EQ(letterColumn, 0);
  EXPECT_EQ(letterRow, 0);
  EXPECT_EQ(nameZWasDown, 1);
  EXPECT_EQ(nameEnterWasDown, 1);
  EXPECT_STREQ(ranking[0].name, "JJJ");  // read again from the file by the reset

  // A second game in the same run: the held keys still do nothing, the score goes in too.
  EnterNameEntry(999999);
  RunFrames(3);
  EXPECT_EQ(nameLength, 0);
  EXPECT_EQ(letterColumn, 0);
  Frame({});
  Tap({kKeyZ, kKeyZ, kKeyZ, kKeyEnter});
  EXPECT_STREQ(ranking[0].name, "AAA");
  EXPECT_EQ(ranking[0].score, 999999);
  EXPECT_STREQ(ranking[1].name, "JJJ");
}

TEST_F(NameEntryTest, AScoreBelowTheTableLeavesItUnchanged) {
  RankingEntry before[kRankingSize];
  ReadRankingFile("./data/score.dat", before);
  EnterNameEntry(before[9].score);
  Frame({});
  Tap({kKeyZ, kKeyZ, kKeyZ, kKeyEnter});
  EXPECT_EQ(nameCommitted, 1);
  EXPECT_EQ(EntriesNamed("AAA"), 0);
  for (int i = 0; i < kRankingSize; i++) {
    EXPECT_STREQ(ranking[i].name, before[i].name);
    EXPECT_EQ(ranking[i].score, before[i].score);
  }
}

}  // namespace
