// A crater laid by a turret base at the map's first or last row keeps to the map: the cells
// beyond it are skipped, not written into the neighbouring column's far end (the map is one
// array, so a row past either end is a cell of the next or the previous column). Play never
// lays one there, so only this test reaches it.
#include <gtest/gtest.h>

#include <cstring>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/play_state.h"

namespace {

struct EdgeCase {
  const char* where;
  int scroll;
  double baseY;  // the base's top on the view; its crater starts at row (scroll + y + 32) / 16
  int firstRowLaid;
  int lastRowLaid;
};

TEST(CraterEdges, RowsBeyondTheMapAreSkippedAndTheNeighbouringColumnsKept) {
  const EdgeCase cases[] = {
      {"last row", 4480, 299 * 16 - 4480 - 32, 299, 299},
      {"row before the first", 0, -52, 0, 0},  // (0 - 52 + 32) / 16 is row -1
      {"first row", 0, -32, 0, 1},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.where);
    for (int col = 0; col < kMapColumns; col++)
      for (int row = 0; row < kMapRows; row++) stageMap[col][row][0] = 1;
    scrollY = c.scroll;
    Actor base;
    std::memset(&base, 0, sizeof base);
    base.x = 5 * 16 + 3;  // columns 5 and 6
    base.y = c.baseY;
    LayCrater(base);
    for (int col = 0; col < kMapColumns; col++) {
      for (int row = 0; row < kMapRows; row++) {
        const bool laid = (col == 5 || col == 6) && row >= c.firstRowLaid && row <= c.lastRowLaid;
        if (laid) {
          EXPECT_NE(stageMap[col][row][0], 1) << "column " << col << ", row " << row;
        } else {
          EXPECT_EQ(stageMap[col][row][0], 1) << "column " << col << ", row " << row;
        }
      }
    }
  }
}

}  // namespace
