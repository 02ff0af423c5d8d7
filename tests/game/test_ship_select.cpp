// The ship select, whole frames through the main loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/ship_select.h"
#include "game/stage_loader.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

namespace {

class ShipSelectTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(Start(), 0);
    HoldKeys({});
  }
  void Step(const std::vector<int>& keys) {
    TestReleaseAllKeys();
    for (int k : keys) TestSetKey(k, true);
    ASSERT_EQ(RunFrames(1), 1);
  }
  // Replaces a picture of the data folder with one plain colour and reloads the images.
  void PaintPicture(const char* file, int r, int g, int b) {
    std::string path = std::string("data/") + file;
    std::filesystem::remove(path);
    SetRenderTarget(kBackScreen);
    ClearTarget();
    DrawRect(0, 0, 240, 320, MakeColor(r, g, b), 1);
    ASSERT_TRUE(TestSavePng(kBackScreen, path.c_str()));
  }
  void ReloadPictures() {
    int keep = scene;
    LoadStage(0);
    scene = keep;
  }
};

int Blue(uint32_t pixel) { return pixel & 0xFF; }

bool IsBlinkFrame(int k) {
  int t = k % 61;
  return (t >= 11 && t <= 18) || (t >= 31 && t <= 38) || (t >= 51 && t <= 58);
}

}  // namespace

TEST_F(ShipSelectTest, WasDownFlagsStartAtZeroSoAHeldConfirmCountsOnTheFirstFrame) {
  EXPECT_EQ(selectUpLeftWasDown, 0);
  EXPECT_EQ(selectDownRightWasDown, 0);
  EXPECT_EQ(selectConfirmWasDown, 0);
  EXPECT_EQ(selectBackWasDown, 0);
  scene = kSceneShipSelect;
  Step({kKeyZ});
  EXPECT_EQ(selectConfirmCount, 1);
  Step({kKeyZ});
  Step({});
  EXPECT_EQ(selectConfirmCount, 1);
  EXPECT_EQ(selectFadeAlpha, 255);
  Step({kKeySpace});
  EXPECT_EQ(selectConfirmCount, 2);
  EXPECT_EQ(selectFadeAlpha, 253);  // the fade runs from the second press's frame
}

TEST_F(ShipSelectTest, PressReleasedBeforeTheSceneNeedsTwoMorePresses) {
  scene = kSceneShipSelect;
  Step({});
  Step({kKeyZ});
  EXPECT_EQ(selectConfirmCount, 1);
  EXPECT_EQ(selectFadeAlpha, 255);
}

TEST_F(ShipSelectTest, ArrowsSwitchOnNewPressesUntilTheSecondConfirmation) {
  scene = kSceneShipSelect;
  struct Frame {
    std::vector<int> keys;
    int choice;
    int count;
  } frames[] = {
      {{}, 0, 0},
      {{kKeyUp}, 1, 0},
      {{kKeyUp}, 1, 0},            // held
      {{kKeyUp, kKeyLeft}, 1, 0},  // second key of the held group
      {{}, 1, 0},
      {{kKeyRight}, 0, 0},
      {{kKeyDown, kKeyRight}, 0, 0},
      {{}, 0, 0},
      {{kKeyLeft}, 1, 0},
      {{}, 1, 0},
      {{kKeyZ}, 1, 1},
      {{kKeyZ, kKeySpace}, 1, 1},  // same group
      {{}, 1, 1},
      {{kKeyDown}, 0, 1},  // still switchable after the first confirmation
      {{}, 0, 1},
      {{kKeySpace}, 0, 2},
      {{}, 0, 2},
      {{kKeyUp}, 0, 2},  // no longer
      {{}, 0, 2},
      {{kKeyZ}, 0, 3},  // a further press changes nothing that matters
  };
  int n = 0;
  for (const Frame& f : frames) {
    Step(f.keys);
    EXPECT_EQ(shipChoice, f.choice) << "frame " << n;
    EXPECT_EQ(selectConfirmCount, f.count) << "frame " << n;
    n++;
  }
}

TEST_F(ShipSelectTest, FadeBlinksAndEndsAfter129FramesIntoTheSortie) {
  PaintPicture("jikidetect0.png", 0, 0, 255);  // blink
  PaintPicture("jikidetect1.png", 255, 0, 0);
  PaintPicture("jikidetect2.png", 0, 255, 0);
  ReloadPictures();
  scene = kSceneShipSelect;
  Step({});
  Step({kKeyDown});  // ship 1
  Step({});
  Step({kKeyZ});
  Step({});
  for (int k = 1; k <= 129; k++) {
    ASSERT_EQ(scene, kSceneShipSelect) << "fade frame " << k;
    // Presses during the fade change neither the ship nor the fade's length.
    std::vector<int> keys;
    if (k == 1) keys = {kKeySpace};
    if (k == 40) keys = {kKeyZ};
    if (k == 60) keys = {kKeyUp};
    Step(keys);
    uint32_t pixel = TestGetPixel(kBackScreen, 120, 200);
    if (k == 129) {
      EXPECT_EQ(pixel, 0u) << "only the caption is drawn on the last frame";
    } else {
      EXPECT_EQ(Blue(pixel) > 0, IsBlinkFrame(k)) << "fade frame " << k << " pixel " << std::hex << pixel;
    }
  }
  EXPECT_EQ(scene, kSceneSortie);
  EXPECT_EQ(shipType, 1);
  EXPECT_EQ(shipChoice, 0);
  EXPECT_EQ(selectConfirmCount, 0);
  EXPECT_EQ(selectFadeAlpha, 255);
  EXPECT_EQ(selectFadeTimer, 0);
  EXPECT_EQ(selectBlinkTimer, 0);
  // The caption stays at full opacity.
  EXPECT_GT(TestCountLitPixels(kBackScreen, 0, 0, 200, 16), 0);
}

TEST_F(ShipSelectTest, FadeDrawsThePictureTwiceAtTheLastAndTheNewOpacity) {
  // On fade frame k the picture is first drawn at the opacity the previous frame left
  // (255 - 2(k - 1)), then again at 255 - 2k over it; a plain green picture shows the sum.
  PaintPicture("jikidetect2.png", 0, 255, 0);
  ReloadPictures();
  scene = kSceneShipSelect;
  Step({kKeyZ});
  Step({kKeyDown});
  Step({kKeySpace});  // fade frame 1
  for (int k = 2; k <= 128; k++) {
    Step({});
    if (IsBlinkFrame(k)) continue;
    double before = 255 - 2 * (k - 1);
    double now = k == 128 ? 0 : 255 - 2 * k;
    double expected = before * (255 - now) / 255 + now;
    int green = (TestGetPixel(kBackScreen, 120, 200) >> 8) & 0xFF;
    EXPECT_NEAR(green, expected, 3) << "fade frame " << k;
  }
}

TEST_F(ShipSelectTest, XCancelsEvenDuringTheFadeAndTheNextVisitStartsAfresh) {
  PaintPicture("jikidetect1.png", 255, 0, 0);
  PaintPicture("jikidetect2.png", 0, 255, 0);
  ReloadPictures();
  scene = kSceneShipSelect;
  Step({kKeyZ});
  Step({kKeyRight});
  Step({kKeyZ});
  for (int k = 0; k < 30; k++) Step({});
  ASSERT_LT(selectFadeAlpha, 255);
  Step({kKeyX});
  EXPECT_EQ(scene, kSceneTitle);
  EXPECT_EQ(shipChoice, 0);
  EXPECT_EQ(selectConfirmCount, 0);
  EXPECT_EQ(selectFadeAlpha, 255);
  EXPECT_EQ(shipType, 0) << "a cancelled choice is not taken";

  Step({});
  scene = kSceneShipSelect;
  Step({});
  // Ship 0 at full opacity.
  EXPECT_EQ(TestGetPixel(kBackScreen, 120, 200), 0xFF0000u);
  EXPECT_EQ(selectConfirmCount, 0);
}

TEST_F(ShipSelectTest, TitlesConfirmingPressHeldIntoTheSceneCountsAsTheFirst) {
  ASSERT_EQ(scene, kSceneTitle);
  Step({});
  Step({kKeyZ});  // the title's first item
  ASSERT_EQ(scene, kSceneShipSelect);
  Step({kKeyZ});
  EXPECT_EQ(selectConfirmCount, 1);
  Step({});
  Step({kKeyZ});
  EXPECT_EQ(selectConfirmCount, 2);
}
