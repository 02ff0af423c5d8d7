// The options menu: rows and wraps, the music and sound tests, the score reset, the
// difficulty, "BACK" and the comments' lifetimes.
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/options.h"
#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/ranking.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

// Drives the options menu with scripted keys through the main loop and checks the menu's globals,
// the log of kit calls and the pixels on screen. The fixture enters the menu by assigning scene
// and spends the first visit's opening frame with no key held, so tests begin on the music row
// with an empty log. Tests of that opening frame itself use the bare fixture and call Start
// themselves. Text is checked by drawing the expected strings alone and comparing the same band of
// pixels.
class OptionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    RunFrames(1);  // one title frame
    scene = kSceneOptions;
    // This frame also copies the difficulty into the cursor, which is why the tests start at 2
    // (Hard).
    Frame({});
    TestClearCalls();
  }
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    RunFrames(1);
  }
  // Each key gets a frame down and a frame up, so tapping the same key twice makes two presses and
  // not one held key. Two keys take four frames, which matters to tests that count frames.
  void Tap(std::initializer_list<int> keys) {
    for (int k : keys) {
      Frame({k});
      Frame({});
    }
  }
  // Moves with Down alone and relies on the wrap from row 4 to row 0. The row must be 0 to 4, or
  // the loop never ends. Clearing the log afterwards drops the calls made on the way.
  void GoToRow(int row) {
    while (optionCursor != row) Tap({kKeyDown});
    TestClearCalls();
  }
  // What the two comment lines show this frame: red hint, white text at y 300, white at 280.
  bool HintShows() { return PixelsOf(0xFF0000, 0, 300, 240, 316) > 0; }
  bool WhiteAt300() { return PixelsOf(0xFFFFFF, 0, 300, 240, 316) > 0; }
  // Only the music comment has a line at 280. The sound comment uses 300 alone, so this check
  // tells the two apart.
  bool WhiteAt280() { return PixelsOf(0xFFFFFF, 0, 280, 240, 296) > 0; }
  // Handles in the order they were stopped since the log was last cleared, repeats included.
  std::vector<int> StoppedSounds() {
    std::vector<int> out;
    for (const KitCall& c : TestCallsOf("StopSoundHandle")) out.push_back(c.handle);
    return out;
  }
};

// A fresh run, without the fixture's first options frame.
class OptionsEntryTest : public GameTest {};

TEST_F(OptionsTest, RowsWrapAndHeldArrowsRepeat) {
  Tap({kKeyUp});
  EXPECT_EQ(optionCursor, 4);
  Tap({kKeyDown});
  EXPECT_EQ(optionCursor, 0);
  // Held Left on the music row: held frames 1, 35, 40 step back 0 -> 6 -> 5 -> 4.
  for (int i = 0; i < 40; i++) Frame({kKeyLeft});
  EXPECT_EQ(bgmIndex, 4);
  Frame({});
  // From 4 the presses give 5, 6 and then the wrap to 0.
  Tap({kKeyRight, kKeyRight, kKeyRight});
  EXPECT_EQ(bgmIndex, 0);
  GoToRow(3);
  Tap({kKeyRight});
  EXPECT_EQ(difficultyCursor, 0);  // from Hard
  Tap({kKeyLeft});
  EXPECT_EQ(difficultyCursor, 2);
}

TEST_F(OptionsTest, LeftAndRightOnTheResetAndBackRowsOnlyPlayTheMenuSound) {
  for (int row : {2, 4}) {
    SCOPED_TRACE(row);
    GoToRow(row);
    Tap({kKeyLeft, kKeyRight});
    std::vector<KitCall> plays = TestCallsOf("PlaySoundHandle");
    // One play for Left and one for Right; the release frames add none.
    ASSERT_EQ(plays.size(), 2u);
    for (const KitCall& c : plays) EXPECT_EQ(c.handle, soundHandles[kSoundMenu]);
    EXPECT_EQ(bgmIndex, 0);
    EXPECT_EQ(seIndex, 0);
    EXPECT_EQ(difficultyCursor, 2);
    EXPECT_EQ(scene, kSceneOptions);
  }
}

TEST_F(OptionsTest, MusicTestPlaysEachPieceOnceAfterTheConfirmSound) {
  const char* const pieces[] = {"./data/dadada.mid", "./data/stage1.mp3",   "./data/stage2.mp3",
                                "./data/boss.mp3",   "./data/gameover.mp3", "./data/scoreattack.mp3",
                                "./data/stage3.mp3"};
  for (int i = 0; i < 7; i++) {
    SCOPED_TRACE(i);
    // Drops what the previous pass's Right logged, so the counts below belong to this confirm
    // alone.
    TestClearCalls();
    Tap({kKeyZ});
    std::vector<KitCall> music = TestCallsOf("PlayMusicFile");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].path, pieces[i]);
    EXPECT_EQ(music[0].playType, kPlayOnce);
    std::vector<KitCall> sounds = TestCallsOf("PlaySoundHandle");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].handle, soundHandles[kSoundBomb]);
    Tap({kKeyRight});
  }
}

TEST_F(OptionsTest, SoundTestPlaysTheSlotOfItsIndex) {
  GoToRow(1);
  for (int i = 0; i < 7; i++) {
    SCOPED_TRACE(i);
    TestClearCalls();
    Tap({kKeySpace});
    std::vector<KitCall> sounds = TestCallsOf("PlaySoundHandle");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].handle, soundHandles[kSoundBomb]);
    // seIndex starts at 0 and the Right that ends each pass raises it by one, so pass i tests slot
    // i. In the pass for the bomb's own slot both plays name the same handle.
    EXPECT_EQ(sounds[1].handle, soundHandles[i]);
    EXPECT_EQ(sounds[1].playType, kPlayOnce);
    EXPECT_EQ(sounds[1].restart, 1);
    EXPECT_TRUE(TestCallsOf("PlayMusicFile").empty());
    Tap({kKeyRight});
  }
}

TEST_F(OptionsTest, ScoreResetRewritesTheFileAndLeavesTheTableInMemory) {
  const std::string scorePath = WorkDir() + "/data/score.dat";
  InsertRankingEntry("NEW", 999999);
  const RankingEntry best = ranking[0];
  // The insertion has to make the score file differ from the defaults first, or the equality after
  // the reset would prove nothing.
  ASSERT_NE(ReadFileText(scorePath), ReadFileText(WorkDir() + "/data/default.dat"));
  GoToRow(2);
  Tap({kKeyZ});
  EXPECT_EQ(ReadFileText(scorePath), ReadFileText(WorkDir() + "/data/default.dat"));
  EXPECT_STREQ(ranking[0].name, best.name);
  EXPECT_EQ(ranking[0].score, best.score);
  std::vector<KitCall> sounds = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].handle, soundHandles[kSoundBomb]);
}

TEST_F(OptionsTest, DifficultyChangesOnlyWhenConfirmedAndTheResetBringsBackHard) {
  GoToRow(3);
  Tap({kKeyLeft});
  EXPECT_EQ(difficultyCursor, 1);
  EXPECT_EQ(difficulty, 2);
  Tap({kKeyZ});
  EXPECT_EQ(difficulty, 1);
  // Moves the cursor on to 0 unconfirmed. It then differs from both the confirmed 1 and the
  // restored 2, so the last checks can tell a kept cursor from a copied one.
  Tap({kKeyLeft});
  EXPECT_EQ(difficulty, 1);
  LoadStage(0);  // the new-game reset
  EXPECT_EQ(difficulty, 2);
  // The next visit keeps the cursor where it was left, not at the restored Hard.
  scene = kSceneOptions;
  Frame({});
  EXPECT_EQ(difficultyCursor, 0);
  EXPECT_EQ(difficulty, 2);
}

TEST_F(OptionsEntryTest, OnlyTheFirstVisitTakesTheDifficulty) {
  ASSERT_EQ(Start(), 0);
  difficulty = 1;
  scene = kSceneOptions;
  RunFrames(1);
  EXPECT_EQ(difficultyCursor, 1);
  // Were the difficulty copied again on this second frame, the cursor would drop to 0.
  difficulty = 0;
  RunFrames(1);
  EXPECT_EQ(difficultyCursor, 1);
}

TEST_F(OptionsTest, BackStopsTheMusicAndTheFirstFiveSoundsAndReturnsToTheTitle) {
  GoToRow(4);
  // A single frame and not a Tap: the release frame would already run the title scene and could
  // add its own calls to the log.
  Frame({kKeyZ});
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(TestCallsOf("StopMusicFile").size(), 1u);
  EXPECT_EQ(StoppedSounds(), (std::vector<int>{soundHandles[0], soundHandles[1], soundHandles[2],
                                               soundHandles[3], soundHandles[4]}));
  // The confirmation sound is played first, then stopped with the rest.
  const std::vector<KitCall>& calls = TestCalls();
  // Takes the first play and the last stop of the bomb sound. With no play the first check fails,
  // and with no stop the second does, since -1 cannot exceed a valid index.
  int play = -1, stop = -1;
  for (int i = 0; i < static_cast<int>(calls.size()); i++) {
    if (calls[i].op == "PlaySoundHandle" && play < 0) play = i;
    if (calls[i].op == "StopSoundHandle" && calls[i].handle == soundHandles[kSoundBomb]) stop = i;
  }
  EXPECT_GE(play, 0);
  EXPECT_GT(stop, play);
}

TEST_F(OptionsTest, HintShowsFor59FramesAndAFurtherChangeDoesNotLengthenIt) {
  GoToRow(3);
  int shown = 0;
  for (int f = 1; f <= 100; f++) {
    // The second change comes while the hint is still up. If it restarted the count, the hint
    // would last through frame 89 and not end after 59.
    if (f == 1 || f == 31) {
      Frame({kKeyRight});
    } else {
      Frame({});
    }
    shown += HintShows();
  }
  EXPECT_EQ(shown, 59);
  // Both presses still moved the cursor: 2 wraps to 0, then 1.
  EXPECT_EQ(difficultyCursor, 1);
}

TEST_F(OptionsTest, CommentsShow179FramesFromTheLastChangeAndHideEachOther) {
  // Music comment: two lines, its count restarted by every change of the row.
  Frame({kKeyRight});
  EXPECT_TRUE(WhiteAt280());
  EXPECT_TRUE(WhiteAt300());
  for (int f = 0; f < 100; f++) Frame({});
  int shown = 0;
  Frame({kKeyRight});
  // The frame of the change counts as the first of the 179. Had the count kept running from the
  // earlier change, 101 frames before, only 78 would be left here.
  shown += WhiteAt280();
  for (int f = 0; f < 200; f++) {
    Frame({});
    shown += WhiteAt280();
  }
  EXPECT_EQ(shown, 179);

  // The sound row hides the music comment; the music row hides the sound comment.
  Frame({kKeyRight});
  Frame({});
  Tap({kKeyDown});
  Frame({kKeyRight});
  EXPECT_FALSE(WhiteAt280());
  EXPECT_TRUE(WhiteAt300());
  Frame({});
  Tap({kKeyUp});
  Frame({kKeyLeft});
  EXPECT_TRUE(WhiteAt280());
  // Read from the variable because the music comment's second line is also white at 300, so pixels
  // could not show that the sound comment is gone.
  EXPECT_EQ(seCommentShown, 0);

  // The difficulty row hides both, but neither hides the hint, which lies under them.
  Frame({});
  Tap({kKeyDown, kKeyDown, kKeyDown});
  Frame({kKeyRight});
  EXPECT_FALSE(WhiteAt280());
  EXPECT_FALSE(WhiteAt300());
  EXPECT_TRUE(HintShows());
  Frame({});
  Tap({kKeyUp, kKeyUp});
  Frame({kKeyRight});
  EXPECT_TRUE(WhiteAt300());
  // The white sound comment now covers the hint's line, so the variable is checked instead of the
  // red pixels.
  EXPECT_EQ(difficultyHintShown, 1);
}

// The screen's pixels in [x1,x2) x [y1,y2).
std::vector<uint32_t> Band(int screen, int x1, int y1, int x2, int y2) {
  // Row by row from the top, so two bands compare equal only if each pixel matches in place.
  std::vector<uint32_t> out;
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++) out.push_back(TestGetPixel(screen, x, y));
  return out;
}

struct Text {
  int x, y;
  const char* text;
  int r, g, b;
};

// How the texts look alone on a cleared screen, in the same band.
std::vector<uint32_t> Alone(std::initializer_list<Text> texts, int x1, int y1, int x2, int y2) {
  // Works on the current draw target, while the tests read the game's result from the visible
  // screen. The second clear leaves no reference text behind.
  ClearTarget();
  for (const Text& t : texts) DrawTextAt(t.x, t.y, t.text, MakeColor(t.r, t.g, t.b), 0);
  std::vector<uint32_t> out = Band(TestDrawTarget(), x1, y1, x2, y2);
  ClearTarget();
  return out;
}

TEST_F(OptionsTest, EachIndexShowsItsOwnValueAndComment) {
  struct Shown {
    const char* value;
    const char* first;
    const char* second;
  };
  // Right from 00 steps through 01 ... 06 and wraps to 00.
  const Shown music[] = {
      {"01", "Dominoで作った最初の", "曲です。stage1の曲です。"},
      {"02", "Dominoで作った次の", "曲です。stage2の曲です。"},
      {"03", "Diminoで作った５番目位の", "曲です。面白くないです。"},
      {"04", "gameover曲です。", "つまらないです。"},
      {"05", "scoreattack曲です。", "つまらないもっと工夫しろ"},
      {"06", "Diminoで作った曲です。", "結構気に入っています。"},
      {"00", "Cherryで作った最初の", "曲です。没ネタです。"},
  };
  for (const Shown& m : music) {
    SCOPED_TRACE(m.value);
    Frame({kKeyRight});
    // The whole band must match, so leftover text from another comment would fail this too.
    EXPECT_TRUE(Band(kVisibleScreen, 0, 280, 240, 316) ==
                Alone({{0, 280, m.first, 255, 255, 255}, {0, 300, m.second, 255, 255, 255}}, 0, 280, 240, 316));
    EXPECT_TRUE(Band(kVisibleScreen, 180, 20, 240, 36) == Alone({{180, 20, m.value, 255, 255, 255}}, 180, 20, 240, 36));
    Frame({});
  }

  GoToRow(1);
  const Shown sound[] = {
      {"01", "かすり音(bi.wav)", nullptr},     {"02", "WARNING音(ui-n.wav)", nullptr},
      {"03", "ボムの爆発音", nullptr},         {"04", "メニュー音(menu.wav)", nullptr},
      {"05", "弾の発射音(かなり小さい）", nullptr}, {"06", "得点稼ぐ音(pnt.wav)", nullptr},
      {"00", "爆発音(b.wav)", nullptr},
  };
  for (const Shown& e : sound) {
    SCOPED_TRACE(e.value);
    Frame({kKeyRight});
    // The band starts at 280 although the text is at 300: this also proves that the music
    // comment's upper line is gone.
    EXPECT_TRUE(Band(kVisibleScreen, 0, 280, 240, 316) ==
                Alone({{0, 300, e.first, 255, 255, 255}}, 0, 280, 240, 316));
    EXPECT_TRUE(Band(kVisibleScreen, 180, 36, 240, 52) == Alone({{180, 36, e.value, 255, 255, 255}}, 180, 36, 240, 52));
    Frame({});
  }

  GoToRow(3);
  // Right from Hard wraps to Easy first. The value's y is 20 + 16 * row, so row 3 is at 68.
  for (const char* level : {"Easy", "Normal", "Hard"}) {
    SCOPED_TRACE(level);
    Frame({kKeyRight});
    EXPECT_TRUE(Band(kVisibleScreen, 180, 68, 240, 84) == Alone({{180, 68, level, 255, 255, 255}}, 180, 68, 240, 84));
    Frame({});
  }
  // Three passes of two frames make six since the first change, well within the hint's 59.
  EXPECT_TRUE(Band(kVisibleScreen, 0, 280, 240, 316) ==
              Alone({{0, 300, "決定キー(Zキー)で決定です。", 255, 0, 0}}, 0, 280, 240, 316));
  EXPECT_TRUE(Band(kVisibleScreen, 32, 20, 180, 100) ==
              Alone({{32, 20, "BGM TEST", 255, 255, 255},
                     {32, 36, "SE TEST", 255, 255, 255},
                     {32, 52, "SCORE初期化", 255, 255, 255},
                     {32, 68, "難易度", 255, 255, 255},
                     {32, 84, "BACK", 255, 255, 255}},
                    32, 20, 180, 100));
  // Rows 2 and 4 show no value.
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 180, 52, 240, 68), 0);
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 180, 84, 240, 100), 0);
}

TEST_F(OptionsEntryTest, AConfirmHeldIntoTheFirstVisitDoesNothing) {
  ASSERT_EQ(Start(), 0);
  HoldKeys({});
  RunFrames(1);
  // Down and then Z pick the options on the title screen. Z is not released in between, so the
  // menu's first frame finds it already down.
  HoldKeys({kKeyDown});
  RunFrames(1);
  HoldKeys({kKeyZ});
  RunFrames(1);
  ASSERT_EQ(scene, kSceneOptions);
  TestClearCalls();
  RunFrames(20);  // Z still held on the music row
  EXPECT_TRUE(TestCallsOf("PlayMusicFile").empty());
  EXPECT_TRUE(TestCallsOf("PlaySoundHandle").empty());
  HoldKeys({});
  // One frame with the key up is enough for the next Z to count as a new press.
  RunFrames(1);
  HoldKeys({kKeyZ});
  RunFrames(1);
  EXPECT_EQ(TestCallsOf("PlayMusicFile").size(), 1u);
}

}  // namespace
