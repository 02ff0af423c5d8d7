// The rules the stage maps keep, checked on the generated files: every value in range, the
// first screen and the boss arena clear, all five enemy types with waves that thicken toward
// the boss, a few items, and ground turrets only on concrete with room for their crater.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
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

// Where two pieces of one material touch only at a corner, the corner piece between them is
// a saddle (material B on one diagonal only) and shows a thin neck with a border line
// through it. No cell of either map takes such a piece.
TEST_P(StageMapTest, NoMaterialMeetsItselfOnlyAtACorner) {
  const int sets[] = {mapchip::kGrassWater, mapchip::kGrassForest, mapchip::kGrassPad,
                      mapchip::kSeaSand,    mapchip::kSandJungle,  mapchip::kSeaPad};
  const int saddles[] = {mapchip::CornerMask(false, true, true, false), mapchip::CornerMask(true, false, false, true)};
  for (int r = 0; r < kMapRows; r++)
    for (int c = 0; c < kMapColumns; c++)
      for (int set : sets)
        for (int mask : saddles)
          EXPECT_NE(pieces_[r][c], mapchip::CornerPiece(set, mask)) << "column " << c << ", row " << r;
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

// Mean brightness of each of a map piece's 16 pixel columns in mapchip.bmp.
std::vector<double> ColumnBrightness(SDL_Surface* sheet, int piece) {
  std::vector<double> columns(16, 0.0);
  const int x0 = 16 * (piece % mapchip::kPiecesAcross), y0 = 16 * (piece / mapchip::kPiecesAcross);
  for (int x = 0; x < 16; x++) {
    for (int y = 0; y < 16; y++) {
      const uint8_t* q = static_cast<const uint8_t*>(sheet->pixels) + size_t(y0 + y) * sheet->pitch + size_t(x0 + x) * 4;
      columns[x] += 0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2];
    }
    columns[x] /= 16;
  }
  return columns;
}

// Open water is laid in long runs of one piece, so a column brighter than its neighbours
// shows as a line every 16 pixels down the whole screen. No column of any open-water piece
// (plain sea and river water, and the all-water pieces of the coast sets) differs from the
// columns beside it, across the piece's edge too, by more than 3%.
TEST(MapPieces, OpenWaterShowsNoColumnLines) {
  SDL_Surface* raw = IMG_Load((std::string(VORLENIX_TEST_DATA_DIR) + "/mapchip.bmp").c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* sheet = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(sheet, nullptr);
  std::vector<int> water(std::begin(mapchip::kSeaPlain), std::end(mapchip::kSeaPlain));
  water.insert(water.end(), std::begin(mapchip::kWaterPlain), std::end(mapchip::kWaterPlain));
  water.push_back(mapchip::CornerPiece(mapchip::kSeaSand, 0));
  water.push_back(mapchip::CornerPiece(mapchip::kSeaPad, 0));
  water.push_back(mapchip::CornerPiece(mapchip::kGrassWater, 15));
  for (int piece : water) {
    const std::vector<double> columns = ColumnBrightness(sheet, piece);
    for (int x = 0; x < 16; x++) {
      const double left = columns[(x + 15) % 16], right = columns[(x + 1) % 16];
      const double beside = (left + right) / 2;
      EXPECT_LE(std::fabs(columns[x] - beside), 0.03 * beside)
          << "piece " << piece << ", column " << x << ": " << columns[x] << " beside " << left << " and " << right;
    }
  }
  SDL_FreeSurface(sheet);
}

}  // namespace
