// The rules the stage maps keep, checked on the generated files: every value in range, the
// first screen and the boss arena clear, all five enemy types with waves that thicken toward
// the boss, a few items, and ground turrets only on concrete with room for their crater.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/play_state.h"
#include "tests/support/test_env.h"
#include "tools/datagen/mapchip_catalog.h"

namespace {

struct StageFiles {
  const char* name;
  const char* layers[3];  // map pieces, items, enemies
};

const StageFiles kStageFiles[] = {
    {"Stage1", {"mapdata01.txt", "mapdata02.txt", "mapdata03.txt"}},
    {"Stage2", {"stage2_01.txt", "stage2_02.txt", "stage2_03.txt"}},
};

void PrintTo(const StageFiles& files, std::ostream* out) { *out << files.name; }

// One layer as [row][column]; row 0 is the boss's end, row 299 the start.
std::vector<std::vector<int>> ReadLayer(const char* file) {
  const std::string text = ReadFileText(std::string(VORLENIX_TEST_DATA_DIR) + "/" + file);
  std::vector<std::vector<int>> rows(kMapRows, std::vector<int>(kMapColumns, 0));
  size_t at = 0;
  for (int i = 0; i < kMapRows * kMapColumns; i++) {
    const size_t comma = text.find(',', at);
    if (comma == std::string::npos) {
      ADD_FAILURE() << file << " holds only " << i << " values";
      break;
    }
    rows[i / kMapColumns][i % kMapColumns] = std::stoi(text.substr(at, comma - at));
    at = comma + 1;
  }
  return rows;
}

class StageMapTest : public ::testing::TestWithParam<StageFiles> {
 protected:
  void SetUp() override {
    pieces_ = ReadLayer(GetParam().layers[0]);
    items_ = ReadLayer(GetParam().layers[1]);
    enemies_ = ReadLayer(GetParam().layers[2]);
  }
  std::vector<std::vector<int>> pieces_, items_, enemies_;
};

// The first screen is shown, and spawned, all at once on the first frame, and the boss needs
// room: neither holds an enemy or an item.
TEST_P(StageMapTest, FirstScreenAndBossArenaAreClear) {
  for (int r = 0; r < kMapRows; r++) {
    if (r >= 20 && r < kMapRows - 20) continue;
    for (int c = 0; c < kMapColumns; c++) {
      EXPECT_EQ(enemies_[r][c], 0) << "enemy at column " << c << ", row " << r;
      EXPECT_EQ(items_[r][c], 0) << "item at column " << c << ", row " << r;
    }
  }
}

// Every enemy type appears, the waves thicken toward the boss, and weapon items come a few
// times.
TEST_P(StageMapTest, WavesOfEveryTypeGrowDenserAndItemsComeAFewTimes) {
  bool seen[6] = {};
  int perThird[3] = {};
  int itemCount = 0;
  for (int r = 0; r < kMapRows; r++) {
    for (int c = 0; c < kMapColumns; c++) {
      const int type = enemies_[r][c];
      const int distance = kMapRows - 1 - r;  // from the start
      if (type != 0) {
        ASSERT_TRUE(type >= 1 && type <= 5) << "type " << type << " at column " << c << ", row " << r;
        seen[type] = true;
        if (distance < 270) perThird[distance / 90]++;
      }
      itemCount += items_[r][c] != 0;
    }
  }
  for (int t = 1; t <= 5; t++) EXPECT_TRUE(seen[t]) << "no enemy of type " << t;
  EXPECT_LT(perThird[0], perThird[1]);
  EXPECT_LT(perThird[1], perThird[2]);
  EXPECT_GE(itemCount, 3);
  EXPECT_LE(itemCount, 6);
}

// A ground turret's picture, and the crater it leaves two and three rows below its cell, lie
// on plain concrete.
TEST_P(StageMapTest, TurretsStandOnConcreteWithRoomForTheirCrater) {
  int turrets = 0;
  for (int r = 0; r < kMapRows; r++) {
    for (int c = 0; c < kMapColumns; c++) {
      if (enemies_[r][c] != 4) continue;
      turrets++;
      ASSERT_LT(c + 1, kMapColumns);
      ASSERT_LT(r + 3, kMapRows);
      for (int dr = 0; dr < 4; dr++) {
        for (int dc = 0; dc < 2; dc++) {
          const int piece = pieces_[r + dr][c + dc];
          EXPECT_TRUE(piece >= mapchip::kPadVariants[0] && piece <= mapchip::kPadVariants[3])
              << "turret at column " << c << ", row " << r << ": piece " << piece << " at +" << dc << ", +" << dr;
        }
      }
    }
  }
  EXPECT_GT(turrets, 0);
}

// Each layer holds exactly 300 x 20 values, each one the game can use: a map piece of the
// sheet, an item or none, an enemy type or none.
TEST_P(StageMapTest, EveryLayerHoldsItsValuesInRange) {
  const int high[3] = {mapchip::kPieceCount - 1, 1, 5};
  for (int layer = 0; layer < 3; layer++) {
    const char* file = GetParam().layers[layer];
    const std::string text = ReadFileText(std::string(VORLENIX_TEST_DATA_DIR) + "/" + file);
    std::istringstream in(text);
    int count = 0, value = 0;
    char comma = 0;
    while (in >> value) {
      ASSERT_TRUE(in >> comma) << file << ": no comma after value " << count;
      ASSERT_EQ(comma, ',') << file;
      EXPECT_GE(value, 0) << file << ", value " << count;
      EXPECT_LE(value, high[layer]) << file << ", value " << count;
      count++;
    }
    EXPECT_TRUE(in.eof()) << file << ": text that is no integer after value " << count;
    EXPECT_EQ(count, kMapRows * kMapColumns) << file;
  }
}

std::string StageName(const ::testing::TestParamInfo<StageFiles>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(BothStages, StageMapTest, ::testing::ValuesIn(kStageFiles), StageName);

}  // namespace
