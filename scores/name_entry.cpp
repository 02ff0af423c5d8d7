// The name entry after the last stage: three letters picked from a grid, committed with
// Enter, then the ranking with the new score, then back to the title.
#include "scores/name_entry.h"

#include <cstring>

#include "game/keys.h"
#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "scores/ranking.h"
#include "scores/ranking_display.h"

// Runs the entry one frame per call, with its whole state kept in globals between calls. A call
// samples the eight keys once, moves the cursor, edits the name at the cursor's new place and,
// once the name is committed, hands over to the ranking display. The was-down flags are stored
// only after every press test, so the tests compare this frame's keys with the last frame's.
char nameBuffer[4] = {0, 0, 0, 0};
int nameLength = 0;
int letterColumn = 0;
int letterRow = 0;
int nameCommitted = 0;
// Start at 1 so a key held into the entry does nothing until pressed again.
int nameUpWasDown = 1;
int nameDownWasDown = 1;
int nameRightWasDown = 1;
int nameLeftWasDown = 1;
int nameSpaceWasDown = 1;
int nameZWasDown = 1;
int nameXWasDown = 1;
int nameEnterWasDown = 1;
int promptRed = 255;
int promptStep = 2;

static const int kGridColumns = 9;
static const int kGridRows = 3;
static const int kNameLetters = 3;
// Read row by row as 9 * row + column, so it must hold 27 characters: row 1, column 3 gives index
// 12, M, and the last cell, index 26, the full stop.
static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.";

// Repeats the initial values above, so a change to one belongs in both places.
static void ResetNameEntry() {
  std::memset(nameBuffer, 0, sizeof nameBuffer);
  nameLength = 0;
  letterColumn = 0;
  letterRow = 0;
  nameCommitted = 0;
  nameUpWasDown = 1;
  nameDownWasDown = 1;
  nameRightWasDown = 1;
  nameLeftWasDown = 1;
  nameSpaceWasDown = 1;
  nameZWasDown = 1;
  nameXWasDown = 1;
  nameEnterWasDown = 1;
}

void RunNameEntry() {
  int upDown = IsKeyDown(kKeyUp) != 0;
  int downDown = IsKeyDown(kKeyDown) != 0;
  int rightDown = IsKeyDown(kKeyRight) != 0;
  int leftDown = IsKeyDown(kKeyLeft) != 0;
  int spaceDown = IsKeyDown(kKeySpace) != 0;
  int zDown = IsKeyDown(kKeyZ) != 0;
  int xDown = IsKeyDown(kKeyX) != 0;
  int enterDown = IsKeyDown(kKeyEnter) != 0;
  int white = MakeColor(255, 255, 255);
  int red = MakeColor(255, 0, 0);

  for (int r = 0; r < kGridRows; r++) {
    for (int c = 0; c < kGridColumns; c++) {
      char letter[2] = {kLetters[kGridColumns * r + c], 0};
      DrawTextAt(30 + 14 * c, 160 + 20 * r, letter, white, 0);
    }
  }

  if (IsNewPress(upDown, nameUpWasDown) && letterRow > 0) letterRow--;
  if (IsNewPress(downDown, nameDownWasDown) && letterRow < kGridRows - 1) letterRow++;
  if (IsNewPress(rightDown, nameRightWasDown) && letterColumn < kGridColumns - 1) letterColumn++;
  if (IsNewPress(leftDown, nameLeftWasDown) && letterColumn > 0) letterColumn--;

  // Shares the grid's origin and steps: column 2, row 1 gives (58, 180) to (71, 195).
  DrawRect(30 + 14 * letterColumn, 160 + 20 * letterRow, 43 + 14 * letterColumn,
           175 + 20 * letterRow, red, 0);

  // Space and Z pressed in the same frame add one letter, not two.
  if ((IsNewPress(spaceDown, nameSpaceWasDown) || IsNewPress(zDown, nameZWasDown)) &&
      nameLength < kNameLetters) {
    nameBuffer[nameLength] = kLetters[kGridColumns * letterRow + letterColumn];
    nameLength++;
  }
  if (IsNewPress(xDown, nameXWasDown) && nameLength > 0) {
    nameLength--;
    nameBuffer[nameLength] = 0;
  }

  DrawTextAt(0, 0, nameBuffer, red, 0);

  if (nameLength < kNameLetters) {
    // The red swings between 99 and 257, since the step turns only after passing a limit; 257 is
    // held at 255 here.
    int pulse = MakeColor(promptRed > 255 ? 255 : promptRed, 0, 0);
    DrawTextAt(0, 250, "Zキー(スペースキー)で決定", pulse, 0);
    DrawTextAt(0, 270, "Xキーで削除", pulse, 0);
  } else {
    DrawTextAt(0, 250, "Enterキーを押してください", white, 0);
    // nameCommitted lets the score go in only once, however long the ranking shows.
    if (nameCommitted == 0 && IsNewPress(enterDown, nameEnterWasDown)) {
      InsertRankingEntry(nameBuffer, score);
      nameCommitted = 1;
    }
  }

  // Puts the reset off until the flags are stored below, which would otherwise overwrite its 1s.
  int ended = 0;
  if (nameCommitted == 1 && ShowRanking(ranking) == 1) {
    ended = 1;
    StopMusicFile();
    scene = kSceneTitle;
    LoadStage(0);
  }

  promptRed += promptStep;
  if (promptRed > 255 || promptRed < 100) promptStep = -promptStep;

  nameUpWasDown = upDown;
  nameDownWasDown = downDown;
  nameRightWasDown = rightDown;
  nameLeftWasDown = leftDown;
  nameSpaceWasDown = spaceDown;
  nameZWasDown = zDown;
  nameXWasDown = xDown;
  nameEnterWasDown = enterDown;

  // The next game's entry starts afresh.
  if (ended) ResetNameEntry();
}
