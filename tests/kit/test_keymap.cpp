// The key-code table: every key the game reads sits on the physical key SDL names for it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "kit/internal.h"
#include "kit/kit.h"

namespace {

struct KeyCase {
  int keyCode;
  const char* first;   // SDL's name of the key position
  const char* second;  // nullptr when the key has one position only
};

const KeyCase kKeys[] = {
    {0x01, "Escape", nullptr}, {0x10, "Q", nullptr},     {0x19, "P", nullptr},
    {0x1C, "Return", "Keypad Enter"},                    {0x1F, "S", nullptr},
    {0x2C, "Z", nullptr},      {0x2D, "X", nullptr},     {0x39, "Space", nullptr},
    {0xC8, "Up", nullptr},     {0xCB, "Left", nullptr},  {0xCD, "Right", nullptr},
    {0xD0, "Down", nullptr},
};

TEST(KeyMap, EachGameKeyMapsToItsPhysicalPosition) {
  for (const KeyCase& k : kKeys) {
    SCOPED_TRACE(k.first);
    int out[2] = {-1, -1};
    int n = kit::ScancodesForKey(k.keyCode, out);
    ASSERT_EQ(n, k.second ? 2 : 1);
    EXPECT_EQ(out[0], SDL_GetScancodeFromName(k.first));
    if (k.second) {
      EXPECT_EQ(out[1], SDL_GetScancodeFromName(k.second));
    }
  }
}

TEST(KeyMap, NoTwoGameKeysShareAPosition) {
  std::set<int> seen;
  for (const KeyCase& k : kKeys) {
    int out[2];
    int n = kit::ScancodesForKey(k.keyCode, out);
    for (int i = 0; i < n; i++) EXPECT_TRUE(seen.insert(out[i]).second) << "key 0x" << std::hex << k.keyCode;
  }
}

TEST(KeyMap, CodesTheGameNeverReadsMapToNothing) {
  for (int code : {0x00, 0x02, 0x1D, 0xC7, 0xFF, -1, 0x100}) {
    int out[2] = {-1, -1};
    EXPECT_EQ(kit::ScancodesForKey(code, out), 0) << code;
  }
}

}  // namespace
