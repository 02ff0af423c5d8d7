// The play scene's counters: score, lives and bomb stock.
#include "game/counters.h"

#include "game/play_state.h"
#include "kit/kit.h"

// Pads with zeros to twelve digits, so 1500 shows as SCORE:000000001500.
void DrawScore() { DrawTextFormat(70, 0, MakeColor(255, 255, 255), "SCORE:%012d", score); }

void DrawLives() {
  DrawImagePart(0, 0, 0, 0, 32, 32, livesImage, 1, 0);
  DrawTextFormat(37, 10, MakeColor(255, 255, 255), "%d", lives);
}

void DrawBombStock() {
  // The icon is cut from playerImage, so a change to that sheet also shows here.
  DrawImagePart(0, 288, 0, 192, 32, 32, playerImage, 1, 0);
  DrawTextFormat(32, 288, MakeColor(255, 255, 255), "×%d", bombs);
}
