// The title: picture, three-item menu and the idle time-out to the ranking display.
#include "game/title.h"

#include "game/keys.h"
#include "game/play_state.h"
#include "kit/kit.h"

int titleCursor = 0;
int attractTimer = 0;
int titleUpHeld = 0;
int titleDownHeld = 0;
// Start at 1 so a key held at start-up does nothing until pressed again.
int titleUpWasDown = 1;
int titleDownWasDown = 1;
int titleConfirmWasDown = 1;

static const int kTitleItems = 3;
static const int kAttractFrames = 420;

// A held arrow acts again on held frames 35, 40, 45, ...
static int IsRepeat(int held) { return held > 30 && held % 5 == 0; }

static void UpdateHeld(int* held, int down) {
  *held = down ? *held + 1 : 0;
}

void RunTitle() {
  attractTimer++;
  if (attractTimer > kAttractFrames) {
    scene = kSceneRanking;
    attractTimer = 0;
  }

  DrawImagePart(0, 0, 0, 0, 240, 320, titleImage, 1, 0);

  int upDown = IsKeyDown(kKeyUp) != 0;
  int downDown = IsKeyDown(kKeyDown) != 0;
  int confirmDown = KeyGroupDown(kKeyZ, kKeySpace);

  UpdateHeld(&titleUpHeld, upDown);
  if (IsNewPress(upDown, titleUpWasDown) || IsRepeat(titleUpHeld)) {
    titleCursor = (titleCursor + kTitleItems - 1) % kTitleItems;
    PlaySoundHandle(soundHandles[kSoundMenu], kPlayOnce, 1);
    attractTimer = 0;
  }
  UpdateHeld(&titleDownHeld, downDown);
  if (IsNewPress(downDown, titleDownWasDown) || IsRepeat(titleDownHeld)) {
    titleCursor = (titleCursor + 1) % kTitleItems;
    PlaySoundHandle(soundHandles[kSoundMenu], kPlayOnce, 1);
    attractTimer = 0;
  }

  if (IsNewPress(confirmDown, titleConfirmWasDown)) {
    if (titleCursor == 0) {
      scene = kSceneShipSelect;
      PlaySoundHandle(soundHandles[kSoundBomb], kPlayOnce, 1);
    } else if (titleCursor == 1) {
      scene = kSceneOptions;
      PlaySoundHandle(soundHandles[kSoundBomb], kPlayOnce, 1);
    } else {
      // Quit: the rest of this frame runs on the ended kit and the loop stops at its next check.
      EndKit();
    }
  }

  titleUpWasDown = upDown;
  titleDownWasDown = downDown;
  titleConfirmWasDown = confirmDown;

  DrawImagePart(64, 182 + 32 * titleCursor, 0, 321, 32, 32, titleImage, 1, 0);
}
