// Kit key codes (DirectInput scan codes) to SDL scancodes. SDL scancodes name physical key
// positions, so Z stays beside X on AZERTY and QWERTZ keyboards just as the game expects.
#include <SDL2/SDL_scancode.h>

#include "kit/internal.h"
#include "kit/kit.h"

namespace kit {

namespace {

struct KeyMapping {
  int keyCode;
  SDL_Scancode first;
  SDL_Scancode second;  // SDL_SCANCODE_UNKNOWN when the key has one position only
};

constexpr KeyMapping kKeyMap[] = {
    {kKeyEscape, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {kKeyQ, SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN},
    {kKeyP, SDL_SCANCODE_P, SDL_SCANCODE_UNKNOWN},
    {kKeyEnter, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {kKeyS, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
    {kKeyZ, SDL_SCANCODE_Z, SDL_SCANCODE_UNKNOWN},
    {kKeyX, SDL_SCANCODE_X, SDL_SCANCODE_UNKNOWN},
    {kKeySpace, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    {kKeyUp, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {kKeyLeft, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {kKeyRight, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {kKeyDown, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
};

}  // namespace

int ScancodesForKey(int keyCode, int out[2]) {
  for (const KeyMapping& m : kKeyMap) {
    if (m.keyCode != keyCode) continue;
    int n = 0;
    out[n++] = m.first;
    if (m.second != SDL_SCANCODE_UNKNOWN) out[n++] = m.second;
    return n;
  }
  return 0;
}

}  // namespace kit
