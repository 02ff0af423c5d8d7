// The new-press rule shared by every scene that reads keys on a press.
#include "game/keys.h"

#include "kit/kit.h"

int KeyGroupDown(int keyA, int keyB) {
  if (IsKeyDown(keyA) != 0) return 1;
  if (keyB >= 0 && IsKeyDown(keyB) != 0) return 1;
  return 0;
}

int IsNewPress(int downNow, int wasDown) { return (downNow != 0 && wasDown == 0) ? 1 : 0; }
