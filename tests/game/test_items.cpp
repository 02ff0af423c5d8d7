// Weapon items: fall, kind change, shared animation and pick-up.
#include <gtest/gtest.h>

#include <vector>

#include "game/actor.h"
#include "game/items.h"
#include "game/play_state.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

Actor& PlaceItem(int index, double x, double y, int kind) {
  Actor& it = PlaceActor(items[index], x, y);
  it.kind = kind;
  return it;
}

}  // namespace

TEST(ItemPickUp, BoxesMustOverlapNotJustTouch) {
  struct Case {
    double dx, dy;  // item position relative to the ship
    bool taken;
  };
  const Case cases[] = {{-32, 0, false}, {-31.9, 0, true}, {32, 0, false}, {31.99, 0, true},
                        {0, -32, false}, {0, -31.5, true}, {0, 32, false}, {0, 31.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    playerX = 100.25;
    playerY = 200;
    weapon = 0;
    // Its own w and h are not the pick-up box.
    Actor& it = PlaceItem(0, playerX + c.dx, playerY + c.dy, 2);
    it.w = 1;
    it.h = 1;
    CollectItems();
    EXPECT_EQ(it.flag, c.taken ? 0 : 1);
    EXPECT_EQ(weapon, c.taken ? 2 : 0);
  }
}

// One map item lands in every free record; a single pick-up takes all of them and the weapon
// is the kind of the last record taken.
TEST(ItemPickUp, OneEntryFillsEveryFreeRecordAndIsTakenWhole) {
  playerX = 50;
  playerY = 50;
  SpawnItem(60, 60, 1);
  for (const Actor& it : items) ASSERT_EQ(it.flag, 1);
  items[8].kind = 2;
  CollectItems();
  for (const Actor& it : items) EXPECT_EQ(it.flag, 0);
  EXPECT_EQ(weapon, 1);
}

TEST(ItemMotion, FallsTwoPixelsAndLeavesBelow320) {
  Actor& it = PlaceItem(3, 10, 316, 1);
  paused = 1;  // the fall ignores the pause
  MoveItems();
  EXPECT_DOUBLE_EQ(it.y, 318);
  MoveItems();
  EXPECT_DOUBLE_EQ(it.y, 320);
  EXPECT_EQ(it.flag, 1);
  MoveItems();
  EXPECT_EQ(it.flag, 0);
}

// A record's count starts where its last item left it: from 0 the first change is on the
// 62nd frame, then every 61.
TEST(ItemMotion, KindChangesEvery61FramesOfItsRecord) {
  Actor& it = PlaceItem(0, 10, -300, 1);
  std::vector<int> changes;
  int kind = it.kind;
  for (int f = 1; f <= 200; f++) {
    MoveItems();
    if (it.kind != kind) {
      changes.push_back(f);
      kind = it.kind;
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{62, 123, 184}));
  EXPECT_EQ(kind, 2);

  // A new item in a record whose count has already passed 60 changes on its first frame.
  itemBlink[5] = 61;
  Actor& next = PlaceItem(5, 10, 0, 2);
  MoveItems();
  EXPECT_EQ(next.kind, 1);
}

TEST(ItemDraw, SharedAnimationStepsOnTicksThatAreMultiplesOfFive) {
  std::vector<int> frames;
  for (int f = 0; f < 130; f++) {
    DrawItems();
    frames.push_back(itemFrame);
  }
  // Ticks 0, 5, 10, ... advance the frame; 120 and the following 0 are consecutive.
  EXPECT_EQ(frames[0], 1);
  EXPECT_EQ(frames[4], 1);
  EXPECT_EQ(frames[5], 2);
  EXPECT_EQ(frames[30], 0) << "7 steps wrap to 0";
  int stepsAt120 = 0;
  for (int f = 119; f <= 122; f++) stepsAt120 += frames[f] != frames[f - 1];
  EXPECT_EQ(stepsAt120, 2);
  EXPECT_EQ(frames[121], (frames[120] + 1) % 7);
  EXPECT_EQ(itemTick, 130 - 121);
}

namespace {

constexpr int kItemTag = 3;

class ItemDrawTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    itemImage = LoadCodedImage(WorkDir() + "/item.bmp", 768, 192, kItemTag);
    scrollX = 20;
  }
};

}  // namespace

TEST_F(ItemDrawTest, ItemsShowTheSharedFrameOfTheirKindsRow) {
  itemFrame = 3;
  itemTick = 1;
  PlaceItem(0, 60.5, 30.5, 2);
  PlaceItem(1, 10.5, 100, 1);
  DrawItems();
  Probe p = At(40, 30);
  ASSERT_TRUE(p.coded);
  EXPECT_EQ(p.tag, kItemTag);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 32);
  EXPECT_EQ(At(71, 61).x, 96 + 31);
  EXPECT_FALSE(At(72, 40).coded);
  Probe left = At(0, 100);  // 10.5 - 20 is drawn at -9
  ASSERT_TRUE(left.coded);
  EXPECT_EQ(left.x, 96 + 9);
  EXPECT_EQ(left.y, 0);
}

// A pick-up covers the playfield with white; what is drawn later shows over it.
TEST_F(ItemDrawTest, PickUpFlashesThePlayfieldWhite) {
  playerX = 100;
  playerY = 200;
  PlaceItem(0, 110, 210, 1);
  CollectItems();
  EXPECT_EQ(PixelAt(0, 0), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(239, 319), 0xFFFFFFu);
  EXPECT_EQ(weapon, 1);
}
