// The ship select: two ships, two confirming presses, then a blinking fade into the sortie.
#include "game/ship_select.h"

#include "game/keys.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "kit/kit.h"

int shipChoice = 0;
int selectConfirmCount = 0;
int selectBlinkTimer = 0;
int selectFadeTimer = 0;
int selectFadeAlpha = 255;

static int ChoiceImage() { return shipChoice == 0 ? shipSelectImage0 : shipSelectImage1; }

// Both exits leave the scene as a fresh visit finds it.
static void ResetShipSelect() {
  selectBlinkTimer = 0;
  selectFadeTimer = 0;
  selectFadeAlpha = 255;
  shipChoice = 0;
  selectConfirmCount = 0;
}

void RunShipSelect() {
  // Drawn in the blend mode left by the last frame, so a fading picture lies over the last.
  DrawImage(0, 0, ChoiceImage(), 0);

  int upLeft = KeyGroupDown(kKeyUp, kKeyLeft);
  int downRight = KeyGroupDown(kKeyDown, kKeyRight);
  int confirm = KeyGroupDown(kKeyZ, kKeySpace);
  int back = KeyGroupDown(kKeyX, -1);

  if (IsNewPress(upLeft, selectUpLeftWasDown) && selectConfirmCount < 2) shipChoice = 1 - shipChoice;
  if (IsNewPress(downRight, selectDownRightWasDown) && selectConfirmCount < 2) {
    shipChoice = 1 - shipChoice;
  }
  if (IsNewPress(confirm, selectConfirmWasDown)) selectConfirmCount++;
  // X leaves at any time, also during the fade.
  if (IsNewPress(back, selectBackWasDown)) {
    scene = kSceneTitle;
    ResetShipSelect();
    SetBlendMode(kBlendNone, 255);
  }

  selectUpLeftWasDown = upLeft;
  selectDownRightWasDown = downRight;
  selectConfirmWasDown = confirm;
  selectBackWasDown = back;

  if (selectConfirmCount >= 2) {
    if (selectFadeTimer > 599) {
      shipType = shipChoice;
      ResetShipSelect();
      scene = kSceneSortie;
      SetBlendMode(kBlendNone, 255);
    } else {
      selectBlinkTimer++;
      if (selectBlinkTimer > 60) selectBlinkTimer = 0;
      selectFadeAlpha -= 2;
      SetBlendMode(kBlendAlpha, selectFadeAlpha);
      // Fully faded: end on the next frame.
      if (selectFadeAlpha < 0) selectFadeTimer = 660;
      int t = selectBlinkTimer;
      int blink = (t >= 11 && t <= 18) || (t >= 31 && t <= 38) || (t >= 51 && t <= 58);
      DrawImage(0, 0, blink ? shipSelectBlinkImage : ChoiceImage(), 0);
      selectFadeTimer++;
    }
  }

  SetBlendMode(kBlendNone, 255);
  DrawTextAt(0, 0, "自機を選択してください", MakeColor(255, 0, 0), 0);
  SetBlendMode(kBlendAlpha, selectFadeAlpha);
}
