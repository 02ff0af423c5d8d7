// A bomb that finishes a boss bursts it somewhere in the middle of its body: over many bombs the
// bursts reach every corner of that middle, 90 to 179 pixels in and 45 to 89 down.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/actor.h"
#include "game/bomb.h"
#include "game/play_state.h"
#include "tests/game/pool_setup.h"

namespace {

TEST(BombBossBurst, BurstsCoverTheWholeMiddleOfTheBoss) {
  stage = 1;
  bombing = 1;
  int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
  for (int i = 0; i < 3000; i++) {
    for (Actor& e : explosions) e.flag = 0;
    Actor& boss = PlaceActor(bosses[0], 100, 7);
    boss.hp = 1;
    PlaceEnemy(0, 10, 10, 1, 0);
    ApplyBomb();
    const Actor* burst = nullptr;
    for (const Actor& e : explosions)
      if (e.flag == 1 && e.delay == 5) burst = &e;
    ASSERT_NE(burst, nullptr);
    minX = std::min(minX, static_cast<int>(burst->x - boss.x));
    maxX = std::max(maxX, static_cast<int>(burst->x - boss.x));
    minY = std::min(minY, static_cast<int>(burst->y - boss.y));
    maxY = std::max(maxY, static_cast<int>(burst->y - boss.y));
  }
  EXPECT_EQ(minX, 90);
  EXPECT_EQ(maxX, 179);
  EXPECT_EQ(minY, 45);
  EXPECT_EQ(maxY, 89);
}

}  // namespace
