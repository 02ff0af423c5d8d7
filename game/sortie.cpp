// The sortie: the picture scrolls under the chosen ship, then the ship climbs off the top.
#include "game/sortie.h"

#include "game/play_state.h"
#include "kit/kit.h"

void RunSortie() {
  sortieScroll -= 5;
  // Above the picture's top (negative rows) the kit leaves the screen black.
  DrawImagePart(0, 0, 0, sortieScroll, 240, 320, sortieImage, 1, 0);
  DrawImagePart(sortieX, sortieY, 64, 128 * shipType, 32, 32, playerImage, 1, 0);
  flameFrame++;
  if (flameFrame > 2) flameFrame = 0;
  DrawImagePart(sortieX + 8, sortieY + 26, 16 * flameFrame, 64, 16, 16, playerImage, 1, 0);
  if (sortieScroll < 0) sortieY -= 10;
  if (sortieY < 0) {
    scene = kScenePlay;
    // Play starts the stage's music itself.
    stageMusicStarted = 0;
  }
}
