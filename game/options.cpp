// The options: music test, sound test, score reset, difficulty and the way back.
#include "game/options.h"

#include "game/keys.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "scores/ranking.h"

int optionCursor = 0;
int bgmIndex = 0;
int seIndex = 0;
int difficultyCursor = 0;
// Set on the first visit; later visits skip the copy, so a choice left unconfirmed is still under
// the cursor.
int difficultyCursorTaken = 0;
int bgmCommentShown = 0;
int bgmCommentTimer = 0;
int seCommentShown = 0;
int seCommentTimer = 0;
int difficultyHintShown = 0;
int difficultyHintTimer = 0;
int optionUpHeld = 0;
int optionDownHeld = 0;
int optionLeftHeld = 0;
int optionRightHeld = 0;
// Start at 1 so the confirmation that opened the options does not act in them at once.
int optionUpWasDown = 1;
int optionDownWasDown = 1;
int optionLeftWasDown = 1;
int optionRightWasDown = 1;
int optionConfirmWasDown = 1;

static const int kOptionRows = 5;
static const int kRowMusic = 0;
static const int kRowSound = 1;
static const int kRowReset = 2;
static const int kRowDifficulty = 3;
static const int kRowBack = 4;
// Shared by both tests. seIndex also indexes soundHandles, so this must not exceed kSoundCount,
// which is 7.
static const int kTestEntries = 7;
static const int kDifficulties = 3;
// Timers are raised before they are compared, so from 0 a limit of 60 shows its text on 59 frames
// and hides it on the 60th.
static const int kHintFrames = 60;
static const int kCommentFrames = 180;

struct MusicTestEntry {
  const char* path;
  const char* firstLine;
  const char* secondLine;
};

static const MusicTestEntry kMusicTest[kTestEntries] = {
    {"./data/dadada.mid", "Cherryで作った最初の", "曲です。没ネタです。"},
    {"./data/stage1.mp3", "Dominoで作った最初の", "曲です。stage1の曲です。"},
    {"./data/stage2.mp3", "Dominoで作った次の", "曲です。stage2の曲です。"},
    {"./data/boss.mp3", "Diminoで作った５番目位の", "曲です。面白くないです。"},
    {"./data/gameover.mp3", "gameover曲です。", "つまらないです。"},
    {"./data/scoreattack.mp3", "scoreattack曲です。", "つまらないもっと工夫しろ"},
    {"./data/stage3.mp3", "Diminoで作った曲です。", "結構気に入っています。"},
};

// By sound slot, which is also seIndex.
static const char* const kSoundComments[kTestEntries] = {
    "爆発音(b.wav)",        "かすり音(bi.wav)",         "WARNING音(ui-n.wav)", "ボムの爆発音",
    "メニュー音(menu.wav)", "弾の発射音(かなり小さい）", "得点稼ぐ音(pnt.wav)",
};

static const char* const kIndexTexts[kTestEntries] = {"00", "01", "02", "03", "04", "05", "06"};
static const char* const kDifficultyTexts[kDifficulties] = {"Easy", "Normal", "Hard"};
static const char* const kRowTexts[kOptionRows] = {"BGM TEST", "SE TEST", "SCORE初期化", "難易度",
                                                   "BACK"};

// A held arrow acts again on held frames 35, 40, 45, ...
static int ArrowActs(int* held, int down, int wasDown) {
  *held = down ? *held + 1 : 0;
  return IsNewPress(down, wasDown) || (*held > 30 && *held % 5 == 0);
}

// The remainder keeps the sign of a negative value, so count is added before the second one: up
// from row 0 of 5 gives -1, then 4, then 4.
static int Wrap(int value, int count) { return (value % count + count) % count; }

// Left (step -1) or Right (+1) on the current row.
static void ChangeValue(int step) {
  if (optionCursor == kRowMusic) {
    bgmIndex = Wrap(bgmIndex + step, kTestEntries);
    bgmCommentShown = 1;
    bgmCommentTimer = 0;
    // Both comments use the text line at y 300, so showing one takes the other down.
    seCommentShown = 0;
  } else if (optionCursor == kRowSound) {
    seIndex = Wrap(seIndex + step, kTestEntries);
    seCommentShown = 1;
    seCommentTimer = 0;
    bgmCommentShown = 0;
  } else if (optionCursor == kRowDifficulty) {
    // Only the cursor moves here; difficulty itself waits for ConfirmRow.
    difficultyCursor = Wrap(difficultyCursor + step, kDifficulties);
    difficultyHintShown = 1;
    seCommentShown = 0;
    bgmCommentShown = 0;
  }
  PlaySoundHandle(soundHandles[kSoundMenu], kPlayOnce, 1);
}

static void ConfirmRow() {
  PlaySoundHandle(soundHandles[kSoundBomb], kPlayOnce, 1);
  if (optionCursor == kRowMusic) {
    PlayMusicFile(kMusicTest[bgmIndex].path, kPlayOnce);
  } else if (optionCursor == kRowSound) {
    PlaySoundHandle(soundHandles[seIndex], kPlayOnce, 1);
  } else if (optionCursor == kRowReset) {
    ResetRanking();
  } else if (optionCursor == kRowDifficulty) {
    difficulty = difficultyCursor;
  } else if (optionCursor == kRowBack) {
    // The loop below covers slots 0 to 4, and kSoundBomb is slot 3, so the confirming sound
    // started above is stopped along with a tested sound in that range.
    StopMusicFile();
    // The shot and tally sounds are left to play out.
    for (int slot = kSoundExplosion; slot <= kSoundMenu; slot++) StopSoundHandle(soundHandles[slot]);
    // RunOptions does not stop here: it still draws this frame and saves the key flags.
    scene = kSceneTitle;
  }
}

static void DrawComments() {
  int white = MakeColor(255, 255, 255);
  int red = MakeColor(255, 0, 0);
  if (difficultyHintShown == 1) {
    difficultyHintTimer++;
    if (difficultyHintTimer >= kHintFrames) {
      difficultyHintShown = 0;
      // Cleared on expiry because ChangeValue does not restart this timer, as it does those of the
      // two comments.
      difficultyHintTimer = 0;
    } else {
      DrawTextFormat(0, 300, red, "%s", "決定キー(Zキー)で決定です。");
    }
  }
  if (seCommentShown == 1) {
    seCommentTimer++;
    if (seCommentTimer >= kCommentFrames) {
      seCommentShown = 0;
    } else {
      DrawTextFormat(0, 300, white, "%s", kSoundComments[seIndex]);
    }
  }
  if (bgmCommentShown == 1) {
    bgmCommentTimer++;
    if (bgmCommentTimer >= kCommentFrames) {
      bgmCommentShown = 0;
    } else {
      DrawTextFormat(0, 280, white, "%s", kMusicTest[bgmIndex].firstLine);
      DrawTextFormat(0, 300, white, "%s", kMusicTest[bgmIndex].secondLine);
    }
  }
}

void RunOptions() {
  if (!difficultyCursorTaken) {
    difficultyCursor = difficulty;
    difficultyCursorTaken = 1;
  }

  int upDown = IsKeyDown(kKeyUp) != 0;
  int downDown = IsKeyDown(kKeyDown) != 0;
  int leftDown = IsKeyDown(kKeyLeft) != 0;
  int rightDown = IsKeyDown(kKeyRight) != 0;
  int confirmDown = KeyGroupDown(kKeyZ, kKeySpace);

  if (ArrowActs(&optionUpHeld, upDown, optionUpWasDown)) {
    optionCursor = Wrap(optionCursor - 1, kOptionRows);
    PlaySoundHandle(soundHandles[kSoundMenu], kPlayOnce, 1);
  }
  if (ArrowActs(&optionDownHeld, downDown, optionDownWasDown)) {
    optionCursor = Wrap(optionCursor + 1, kOptionRows);
    PlaySoundHandle(soundHandles[kSoundMenu], kPlayOnce, 1);
  }
  // The cursor has already moved, so Down and Left pressed on the same frame change the value of
  // the new row.
  if (ArrowActs(&optionLeftHeld, leftDown, optionLeftWasDown)) ChangeValue(-1);
  if (ArrowActs(&optionRightHeld, rightDown, optionRightWasDown)) ChangeValue(+1);
  if (IsNewPress(confirmDown, optionConfirmWasDown)) ConfirmRow();

  // After the input, so a changed index shows its own comment on the same frame.
  DrawComments();

  int white = MakeColor(255, 255, 255);
  for (int row = 0; row < kOptionRows; row++) DrawTextFormat(32, 20 + 16 * row, white, "%s", kRowTexts[row]);
  // Values stand beside their rows: y is 20 + 16 * row, which gives 36 for the sound test and 68
  // for difficulty.
  DrawTextFormat(180, 20, white, "%s", kIndexTexts[bgmIndex]);
  DrawTextFormat(180, 36, white, "%s", kIndexTexts[seIndex]);
  DrawTextFormat(180, 68, white, "%s", kDifficultyTexts[difficultyCursor]);

  // The 32-pixel picture starts 8 above the row's text, which centres it on the 16-pixel row: row
  // 1 has its text at 36 and the picture from 28 to 60.
  DrawImagePart(0, 12 + 16 * optionCursor, 0, 321, 32, 32, titleImage, 1, 0);

  // Saved after the tests above have compared with the previous frame; saved earlier, no press
  // would look new.
  optionUpWasDown = upDown;
  optionDownWasDown = downDown;
  optionLeftWasDown = leftDown;
  optionRightWasDown = rightDown;
  // Leaving through the back row stores 1 here, so the press that next opens the options does not
  // act at once either.
  optionConfirmWasDown = confirmDown;
}
