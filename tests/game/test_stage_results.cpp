/*
 * Tests the results shown after a stage: the ship glides to a resting point, three bonus lines
 * appear, the bonuses are counted into the score, and the game moves on to the next stage or to
 * name entry. RunStageResults is called once a frame and keeps its progress in globals such as
 * resultsStarted, resultsTimer and tallyDone, which the tests set to enter at a chosen point. The
 * first call takes a snapshot of score and lives, so both must be set before it.
 */
#include <vector>

#include "game/actor.h"
#include "game/play_state.h"
#include "game/stage_results.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/play_probe.h"

namespace {

class StageResultsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // With no overlay loaded, lit pixels in the text bands come from the text alone.
    overlayImage = -1;
    // Stage 2 is the last, so the results lead to name entry unless a test picks stage 1.
    stage = 2;
    scene = kSceneResults;
    stageClear = 1;
    score = 1000;
    lives = 3;
    // (192, 256) is the resting point, so the timeline starts on the first frame without a glide.
    playerX = 192;
    playerY = 256;
    NumberSoundHandles();
    TestClearCalls();
  }
  // Frame by frame, what the results showed.
  struct Frame {
    bool life, boss, total, tallySound;
    int score;
    int scene;
  };
  Frame RunOne() {
    Clear();
    // Comparing the count before and after tells whether this very frame played a sound, without
    // clearing the record.
    size_t sounds = TestCallsOf("PlaySoundHandle").size();
    RunStageResults();
    Frame f;
    f.life = Lit(0, 120, 240, 138) > 0;
    f.boss = Lit(0, 140, 240, 158) > 0;
    f.total = Lit(0, 160, 240, 178) > 0;
    f.tallySound = TestCallsOf("PlaySoundHandle").size() > sounds;
    f.score = score;
    f.scene = scene;
    return f;
  }
  // The 1-based frame numbers on which pick(frame) first holds.
  template <class Pick>
  static int FirstFrame(const std::vector<Frame>& frames, Pick pick) {
    for (size_t i = 0; i < frames.size(); i++)
      if (pick(frames[i])) return (int)i + 1;
    return -1;
  }
};

TEST_F(StageResultsTest, TheTallyRunsOnItsTimelineForEveryLivesCount) {
  for (int l : {0, 3, 5}) {
    SCOPED_TRACE(testing::Message() << "lives " << l);
    lives = l;
    score = 1000;
    scene = kSceneResults;
    // The last pass left these set. With resultsStarted at 0 the first frame takes the new lives
    // and score again.
    resultsStarted = 0;
    resultsTimer = 0;
    tallyDone = 0;
    nameEntryMusicStarted = 1;
    TestClearCalls();
    std::vector<Frame> frames;
    // The limit of 440 ends the loop even if the scene fails to change; the expected length is
    // 433.
    for (int i = 0; i < 440 && scene == kSceneResults; i++) frames.push_back(RunOne());

    EXPECT_EQ(FirstFrame(frames, [](const Frame& f) { return f.life; }), 62);
    EXPECT_EQ(FirstFrame(frames, [](const Frame& f) { return f.boss; }), 122);
    EXPECT_EQ(FirstFrame(frames, [](const Frame& f) { return f.total; }), 182);
    std::vector<int> steps;
    for (size_t i = 0; i < frames.size(); i++)
      if (frames[i].tallySound) steps.push_back((int)i + 1);
    // The boss bonus of 5000 leaves in steps of 100, which makes 50 steps: 186 + 49 * 5 = 431.
    ASSERT_EQ(steps.size(), 50u);
    EXPECT_EQ(steps.front(), 186);
    EXPECT_EQ(steps.back(), 431);
    for (size_t i = 1; i < steps.size(); i++) EXPECT_EQ(steps[i] - steps[i - 1], 5);
    // Each step carries 100 of the boss bonus and, for the first 10 x lives steps, 100 more.
    for (size_t i = 0; i < steps.size(); i++) {
      // Steps are 1-based and the vector is 0-based, so steps[i] - 2 is the frame before the step.
      // With 3 lives, 30 steps add 200 and 20 add 100, 8000 in all, which is 3000 + 5000.
      int before = steps[i] >= 2 ? frames[steps[i] - 2].score : 1000;
      EXPECT_EQ(frames[steps[i] - 1].score - before, (int)i < 10 * l ? 200 : 100) << i;
    }
    ASSERT_EQ(frames.size(), 433u);
    EXPECT_TRUE(frames[431].life && frames[431].total);  // the frame that ends the tally
    EXPECT_EQ(frames[431].scene, kSceneResults);
    EXPECT_FALSE(frames[432].life || frames[432].boss || frames[432].total);
    EXPECT_EQ(scene, kSceneNameEntry);
    EXPECT_EQ(score, 1000 + l * 1000 + 5000);
    EXPECT_EQ(lifeBonus, 0);
    // The bonus was counted down to nothing, so it has to be refilled for the next results.
    EXPECT_EQ(bossBonus, 5000);
  }
}

TEST_F(StageResultsTest, TheTextsShowTheBonusesAndTheZeroPaddedTotal) {
  lives = 2;
  // Step 1 of the tally comes on frame 186, so at frame 182 the figures are still whole.
  for (int i = 0; i < 181; i++) RunStageResults();
  Clear();
  RunStageResults();  // frame 182: all three texts, before any step
  std::vector<uint32_t> got;
  for (int y = 100; y < 200; y++)
    for (int x = 0; x < 240; x++) got.push_back(PixelAt(x, y));
  Clear();
  int white = MakeColor(255, 255, 255);
  DrawTextAt(23, 120, "残機数ボーナス=2000", white, 0);
  DrawTextAt(23, 140, "ボス破壊ボーナス=5000", white, 0);
  DrawTextAt(23, 160, "合計=スコア(0001000)", white, 0);
  std::vector<uint32_t> want;
  for (int y = 100; y < 200; y++)
    for (int x = 0; x < 240; x++) want.push_back(PixelAt(x, y));
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the 24,000 pixel values.
  EXPECT_TRUE(got == want);
}

TEST_F(StageResultsTest, TheOverlayLiesHalfOpaqueOverTheShipFromTheFirstFrameAtRest) {
  overlayImage = LoadCodedImage(WorkDir() + "/back2.bmp", 240, 320, 2);
  RunStageResults();
  EXPECT_TRUE(IsHalfOf(PixelAt(10, 300), CodedColor(2, 10, 300)));
  Clear();
  // If the half-opaque blending stayed on, this white would come out grey.
  DrawRect(0, 0, 10, 10, MakeColor(255, 255, 255), 1);  // drawing is opaque again
  EXPECT_EQ(PixelAt(5, 5), 0xFFFFFFu);
}

TEST_F(StageResultsTest, BlackInTheOverlayIsTransparent) {
  overlayImage = LoadBlackImage(WorkDir() + "/black.bmp", 240, 320);
  FillWhite();
  RunStageResults();
  // White text is not due until frame 62, so what is tested here is the overlay's black alone.
  EXPECT_EQ(Unwhite(), 0);
}

TEST_F(StageResultsTest, TheShipGlidesToItsRestingPointFirst) {
  playerX = 180;
  playerY = 300;
  for (int frame = 1; frame <= 44; frame++) {
    RunStageResults();
    // Both axes move one pixel a frame on their own: x needs 12 frames and y needs 44. The timer
    // starts on the frame that completes the second, so the tally waits for the slower axis.
    ASSERT_EQ(playerX, frame < 12 ? 180 + frame : 192) << frame;
    ASSERT_EQ(playerY, 300 - frame) << frame;
    ASSERT_EQ(resultsTimer, frame < 44 ? 0 : 1) << frame;
  }
  playerX = 200;
  playerY = 250;
  RunStageResults();
  EXPECT_EQ(playerX, 199);
  EXPECT_EQ(playerY, 251);
}

TEST_F(StageResultsTest, TheFirstFrameTakesTheScoreAndLivesEvenBeforeTheStageIsClear) {
  stageClear = 0;
  playerX = 100;
  RunStageResults();
  EXPECT_EQ(resultsStarted, 1);
  EXPECT_EQ(clearScore, 1000);
  EXPECT_EQ(lifeBonus, 3000);
  EXPECT_EQ(playerX, 100);  // nothing more until the stage is clear
  // Changing the score and lives now proves that the snapshot is not taken a second time.
  score = 9999;
  lives = 1;
  stageClear = 1;
  RunStageResults();
  EXPECT_EQ(clearScore, 1000);
  EXPECT_EQ(lifeBonus, 3000);
}

TEST_F(StageResultsTest, AfterTheLastStageTheNameEntryMusicStartsOnce) {
  // Skips the timeline and enters where a finished tally leaves off, with the boss bonus spent.
  tallyDone = 1;
  bossBonus = 0;
  RunStageResults();
  EXPECT_EQ(scene, kSceneNameEntry);
  EXPECT_EQ(bossBonus, 5000);
  const auto& calls = TestCalls();
  std::vector<std::string> ops;
  for (const KitCall& c : calls) ops.push_back(c.op);
  // The old piece is stopped before the new one starts. The calls are held by reference, so they
  // are read before TestClearCalls below.
  ASSERT_EQ(ops, (std::vector<std::string>{"StopMusicFile", "PlayMusicFile"}));
  EXPECT_EQ(calls[1].path, "./data/scoreattack.mp3");
  EXPECT_EQ(calls[1].playType, kPlayLoop);

  TestClearCalls();
  RunStageResults();
  EXPECT_TRUE(TestCalls().empty());
}

TEST_F(StageResultsTest, AfterTheFirstStageTheNextStageFollowsAtOnce) {
  stage = 1;
  tallyDone = 1;
  stageMusicStarted = 1;
  score = 7000;
  lives = 2;
  bombs = 1;
  RunStageResults();
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(scene, kScenePlay);
  // Cleared so that the new stage can start its own music. Score and lives carry over, while bombs
  // and the ship's position return to their starting values.
  EXPECT_EQ(stageMusicStarted, 0);
  EXPECT_EQ(score, 7000);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(bombs, 7);
  EXPECT_EQ(playerX, 128);
  EXPECT_EQ(playerY, 320);
  EXPECT_EQ(tallyDone, 0);
  EXPECT_EQ(resultsStarted, 0);
}

}  // namespace
