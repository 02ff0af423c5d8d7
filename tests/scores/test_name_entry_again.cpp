// A second name entry in one run starts as afresh as the first: keys held as it opens wait for
// a new press there too, whatever was up or down when the first one ended.
#include <gtest/gtest.h>

#include "game/play_state.h"
#include "kit/kit.h"
#include "scores/name_entry.h"
#include "tests/support/test_env.h"

namespace {

class NameEntryAgainTest : public GameTest {
 protected:
  void Frame(std::initializer_list<int> keys) {
    HoldKeys(keys);
    ASSERT_EQ(RunFrames(1), 1);
  }
  void Press(int key) {
    Frame({key});
    Frame({});
  }
};

TEST_F(NameEntryAgainTest, KeysHeldIntoTheSecondEntryWaitForANewPress) {
  ASSERT_EQ(Start(), 0);
  Frame({});
  score = 4321;
  scene = kSceneNameEntry;
  Frame({});
  for (int i = 0; i < 3; i++) Press(kKeyZ);
  Press(kKeyEnter);
  ASSERT_EQ(nameCommitted, 1);
  for (int i = 0; i < 700 && scene != kSceneTitle; i++) Frame({});
  ASSERT_EQ(scene, kSceneTitle);

  scene = kSceneNameEntry;
  Frame({kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyZ, kKeySpace, kKeyX, kKeyEnter});
  EXPECT_EQ(nameLength, 0);
  EXPECT_EQ(letterRow, 0);
  EXPECT_EQ(letterColumn, 0);
}

}  // namespace
