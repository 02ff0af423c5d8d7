// Every record is kept in stage x and drawn at x - scrollX: whole play frames with the camera
// at 0, 40 and 80, on pictures whose pixels tell what was drawn where.
#include <cstring>
#include <string>

#include "game/actor.h"
#include "game/play_frame.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "tests/game/play_probe.h"
#include "tests/game/pool_setup.h"

namespace {

constexpr int kExplosionTag = 0;
constexpr int kEnemyTag = 1;
constexpr int kItemTag = 2;
constexpr int kMapTag = 3;

int PieceOf(int c, int r) { return (r * 20 + c) % kMapChipCount; }

// A turret entry and an item entry, both in view of the first frame's map pass.
constexpr int kTurretColumn = 7, kTurretRow = 130;
constexpr int kItemColumn = 9, kItemRow = 140;
constexpr int kStartScrollY = 2000;

class CameraTest : public PlayTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    const std::string dir = WorkDir();
    WriteCodedBmp(dir + "/chips.bmp", 416, 2000, kMapTag);
    LoadTiledImage((dir + "/chips.bmp").c_str(), kMapChipCount, 26, 125, 16, 16, mapChips, 0);
    enemyImage = LoadCodedImage(dir + "/enemy.bmp", 768, 512, kEnemyTag);
    itemImage = LoadCodedImage(dir + "/item.bmp", 768, 192, kItemTag);
    explosionImage = LoadCodedImage(dir + "/explosion.bmp", 960, 80, kExplosionTag);
    std::memset(stageMap, 0, sizeof stageMap);
    for (int c = 0; c < kMapColumns; c++)
      for (int r = 0; r < kMapRows; r++) stageMap[c][r][0] = PieceOf(c, r);
    camera = GetParam();
    stage = 1;
    difficulty = 1;
    scene = kScenePlay;
    stageMusicStarted = 1;
    lives = 3;
    playerW = playerH = 32;
    playerX = 120 + camera;  // the camera follows the ship: scrollX stays at `camera`
    playerY = 288;
    invulnerable = 10000;
    scrollX = camera;
    scrollY = kStartScrollY;
  }

  void Frame() {
    RunPlayFrame();
    ASSERT_EQ(scrollX, camera);
  }

  // The map piece shown at screen (x, y), or -1.
  int PieceAt(int x, int y) const {
    Probe p = At(x, y);
    if (!p.coded || p.tag != kMapTag) return -1;
    return (p.y / 16) * 26 + p.x / 16;
  }

  void ExpectPicture(int x, int y, int tag, int srcX, int srcY) const {
    Probe p = At(x, y);
    EXPECT_TRUE(p.coded && p.tag == tag && p.x == srcX && p.y == srcY)
        << "screen " << x << "," << y << " shows tag " << p.tag << " at " << p.x << "," << p.y << ", not tag "
        << tag << " at " << srcX << "," << srcY;
  }

  // The first frame brings in a ground turret (base and gun) and an item from the map.
  void SpawnTurretAndItem() {
    stageMap[kTurretColumn][kTurretRow][2] = 4;
    stageMap[kItemColumn][kItemRow][1] = 1;
    Frame();
    ASSERT_EQ(enemies[0].flag, 1);
    ASSERT_EQ(enemies[0].type, 4);
    ASSERT_EQ(enemies[0].kind, 0);
  }

  int camera = 0;
};

TEST_P(CameraTest, MapEntriesAreDrawnOverTheirOwnCells) {
  SpawnTurretAndItem();
  const int cellX = 16 * kTurretColumn - camera, cellY = 16 * kTurretRow - kStartScrollY;
  EXPECT_EQ(enemies[0].x, 16 * kTurretColumn);
  // The base's lower half, below its gun: source (0, 96) of the sheet, 32x64.
  ExpectPicture(cellX + 5, cellY + 40, kEnemyTag, 5, 96 + 40);
  ExpectPicture(cellX + 31, cellY + 63, kEnemyTag, 31, 96 + 63);
  EXPECT_EQ(PieceAt(cellX - 1, cellY + 40), PieceOf(kTurretColumn - 1, kTurretRow + 2)) << "nothing left of it";

  const int itemX = 16 * kItemColumn - camera, itemY = 16 * kItemRow - kStartScrollY;
  EXPECT_EQ(items[0].x, 16 * kItemColumn);
  ExpectPicture(itemX + 5, itemY + 5, kItemTag, 5, 5);
  ExpectPicture(itemX + 31, itemY + 31, kItemTag, 31, 31);
}

TEST_P(CameraTest, ATurretShotDownBurstsWhereItStoodAndLeavesItsCraterInItsOwnCells) {
  SpawnTurretAndItem();
  const Actor& base = enemies[0];
  PlaceShot(0, base.x + 2, base.y + 2, 100);
  Frame();
  ASSERT_EQ(base.flag, 0);
  const int drawnX = (int)(base.x - camera), drawnY = (int)base.y;

  // The crater takes the lower two of the turret's 2x4 cells, and no other cell changes.
  const int craterRow = kTurretRow + 2;
  for (int c = 0; c < kMapColumns; c++) {
    for (int r = 0; r < kMapRows; r++) {
      int want = PieceOf(c, r);
      if (c == kTurretColumn && r == craterRow) want = 16;
      if (c == kTurretColumn + 1 && r == craterRow) want = 17;
      if (c == kTurretColumn && r == craterRow + 1) want = 42;
      if (c == kTurretColumn + 1 && r == craterRow + 1) want = 43;
      ASSERT_EQ(stageMap[c][r][0], want) << "cell " << c << ", " << r;
    }
  }

  Frame();
  // The big explosion starts over the base's last drawn place, over the gun that is left.
  ExpectPicture(drawnX + 3, drawnY + 3, kExplosionTag, 3, 3);
}

TEST_P(CameraTest, TheCraterIsDrawnUnderTheTurretsPicture) {
  SpawnTurretAndItem();
  Actor& base = enemies[0];
  PlaceShot(0, base.x + 2, base.y + 2, 100);
  Frame();
  const int drawnX = (int)(base.x - camera), drawnY = (int)base.y;
  explosionImage = -1;  // out of the way of the crater
  enemies[1].flag = 0;
  Frame();
  // One pixel of scroll later: the base's lower-left and lower-right quarters hold the crater.
  EXPECT_EQ(PieceAt(drawnX + 2, drawnY + 1 + 34), 16);
  EXPECT_EQ(PieceAt(drawnX + 18, drawnY + 1 + 34), 17);
  EXPECT_EQ(PieceAt(drawnX + 2, drawnY + 1 + 50), 42);
  EXPECT_EQ(PieceAt(drawnX + 18, drawnY + 1 + 50), 43);
}

TEST_P(CameraTest, ABombedEnemyBurstsWhereItWasDrawn) {
  SpawnTurretAndItem();
  bombing = 1;
  Frame();
  const Actor& base = enemies[0];
  ASSERT_EQ(base.flag, 0);
  const int drawnX = (int)(base.x - camera), drawnY = (int)base.y;
  EXPECT_EQ(explosions[0].x, base.x);
  bombing = 0;
  Frame();
  ExpectPicture(drawnX + 3, drawnY + 3, kExplosionTag, 3, 3);
}

TEST_P(CameraTest, ASparkShowsWhereTheShotHit) {
  Actor& e = PlaceEnemy(0, 100, 100, 1, 0);
  e.hp = 50;
  PlaceShot(0, 104, 106, 1);
  Frame();
  ASSERT_EQ(sparks[0].flag, 1);
  ASSERT_EQ(Tama[0].flag, 0);
  sparks[0].speed = 0;  // held on the hit's point for one frame
  sparks[0].timer = 5;
  Frame();
  EXPECT_EQ(PixelAt(104 - camera, 106), 0xFFFFFFu);
}

TEST_P(CameraTest, ASmokePuffStartsOverItsMissile) {
  weapon = 1;
  Actor& m = PlaceMissile(0, 100, 200, 1);
  m.heading = 270;
  missileSmoke[0] = 5;  // puffs on this frame's draw
  Frame();
  ASSERT_EQ(explosions[0].flag, 1);
  const int drawnX = (int)(m.x - camera), drawnY = (int)m.y;
  EXPECT_EQ(explosions[0].x, m.x);
  m.flag = 0;  // so the puff is not hidden under it
  Frame();
  // Smoke of kind 1, frame 0: source (0, 96) of the item sheet.
  ExpectPicture(drawnX + 3, drawnY + 3, kItemTag, 3, 96 + 3);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraTest, ::testing::Values(0, 40, 80),
                         [](const ::testing::TestParamInfo<int>& p) { return "Camera" + std::to_string(p.param); });

}  // namespace
