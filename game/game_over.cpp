// The game over: its text and music until Z or Space starts a new game at the title.
#include "game/game_over.h"

#include "game/keys.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"

int gameOverMusicStarted = 0;

void RunGameOver() {
  DrawTextAt(50, 120, "GameOver", MakeColor(255, 255, 255), 0);
  // Once per stay: every game over of a run plays it.
  if (gameOverMusicStarted == 0) {
    gameOverMusicStarted = 1;
    PlayMusicFile("./data/gameover.mp3", kPlayOnce);
  }
  int confirm = KeyGroupDown(kKeySpace, kKeyZ);
  if (IsNewPress(confirm, gameOverConfirmWasDown)) {
    LoadStage(0);
    StopMusicFile();
    scene = kSceneTitle;
    gameOverMusicStarted = 0;
  }
  gameOverConfirmWasDown = confirm;
}
