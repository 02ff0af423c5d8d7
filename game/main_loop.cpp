// Start-up, the main loop and the scene machine.
#include "game/main_loop.h"

#include <cstdlib>

#include "game/game_over.h"
#include "game/options.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "game/player.h"
#include "game/ship_select.h"
#include "game/sortie.h"
#include "game/stage_loader.h"
#include "game/stage_results.h"
#include "game/title.h"
#include "kit/kit.h"
#include "scores/name_entry.h"
#include "scores/ranking.h"
#include "scores/ranking_display.h"

int selectUpLeftWasDown = 0;
int selectDownRightWasDown = 0;
int selectConfirmWasDown = 0;
int selectBackWasDown = 0;
int gameOverConfirmWasDown = 1;

int StartGame() {
  int answer = MessageBoxA(nullptr, "フルスクリーンにしますか？", "Vorlenix", kMessageBoxYesNo);
  if (answer == kMessageBoxYes) {
    ChangeWindowMode(0);
    fullScreen = 1;
  } else {
    ChangeWindowMode(1);
    fullScreen = 0;
  }
  if (fullScreen == 1) {
    SetScreenMode(640, 480, 32, 60);
  } else {
    SetScreenMode(240, 320, 32, 60);
  }
  SetWindowTitle("Vorlenix");
  if (StartKit() == -1) return -1;

  // Still on the visible screen: the text shows while the loader runs.
  DrawTextAt(0, 0, "データ読み込み中", MakeColor(255, 255, 255), 0);
  LoadStage(0);
  srand(GetTickCount());
  return 0;
}

void RunScene() {
  switch (scene) {
    case kScenePlay:
      RunPlayFrame();
      break;
    case kSceneGameOver:
      RunGameOver();
      break;
    case kSceneTitle:
      RunTitle();
      break;
    case kSceneOptions:
      RunOptions();
      break;
    case kSceneSortie:
      RunSortie();
      break;
    case kSceneResults:
      DrawPlayer();
      RunStageResults();
      break;
    case kSceneShipSelect:
      RunShipSelect();
      break;
    case kSceneRanking:
      if (ShowRanking(ranking) == 1) scene = kSceneTitle;
      break;
    case kSceneNameEntry:
      RunNameEntry();
      break;
    default:
      break;
  }
}

int RunLoopPass() {
  if (ProcessMessage() != 0) return 0;
  if (IsKeyDown(kKeyEscape)) return 0;
  // The second check only keeps the window serviced; a window lost here ends the next pass.
  ProcessMessage();
  ClearTarget();
  RunScene();
  int black = MakeColor(0, 0, 0);
  DrawRect(240, 0, 640, 480, black, 1);
  DrawRect(0, 320, 640, 480, black, 1);
  // The first pass drew on the visible screen, over the loading text; from here on, the back.
  SetRenderTarget(kBackScreen);
  PresentFrame();
  return 1;
}

int WinMain() {
  if (StartGame() == -1) return -1;
  while (RunLoopPass()) {
  }
  EndKit();
  return 0;
}
