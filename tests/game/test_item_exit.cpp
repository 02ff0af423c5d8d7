// An item is freed on the first move that takes its top below the screen's last row, whatever
// the parity of its height (items fall 2 pixels a frame from wherever they appeared, so about
// half of them pass 321 on their way out and never stand on 320).
#include <gtest/gtest.h>

#include "game/actor.h"
#include "game/items.h"
#include "tests/game/pool_setup.h"

namespace {

TEST(ItemExit, FreedOnTheFirstMoveBelowTheLastRow) {
  struct Case {
    double y;
    bool kept;
  } cases[] = {{317, true}, {318, true}, {318.5, false}, {319, false}, {320, false}};
  for (const Case& c : cases) {
    Actor& it = PlaceActor(items[2], 40, c.y);
    it.kind = 1;
    MoveItems();
    EXPECT_EQ(it.flag == 1, c.kept) << "from y " << c.y << " to " << it.y;
  }
}

}  // namespace
