// The headless kit itself: start and end, screens, presenting, keys, the recorded calls.
#include "tests/kit/kit_fixture.h"

namespace {

// A fresh working directory with the kit not yet started.
class UnstartedTest : public ::testing::Test {
 protected:
  // Each test calls StartKit itself, or leaves it out, because what is set before the start is
  // part of what is tested. Log.txt is read by its bare name from this directory.
  void SetUp() override { work_.Enter(); }
  void TearDown() override { work_.Leave(); }
  TempWorkDir work_;
};

// The settings are made before StartKit, and width and height differ so that swapping them would
// show. ProcessMessage turns from -1 to 0 with the start.
TEST_F(UnstartedTest, StartLeavesTheVisibleScreenAsTargetAtTheScreenModesSize) {
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ChangeWindowMode(1), 0);
  EXPECT_EQ(SetScreenMode(240, 320, 32, 60), 0);
  EXPECT_EQ(SetWindowTitle("Vorlenix"), 0);
  ASSERT_EQ(StartKit(), 0);
  EXPECT_TRUE(TestKitStarted());
  EXPECT_FALSE(TestKitEnded());
  EXPECT_EQ(TestScreenWidth(), 240);
  EXPECT_EQ(TestScreenHeight(), 320);
  EXPECT_EQ(TestDrawTarget(), kVisibleScreen);
  EXPECT_EQ(ProcessMessage(), 0);
  const std::string log = ReadFileText("Log.txt");
  EXPECT_NE(log.find("start"), std::string::npos);
  EXPECT_NE(log.find("240x320"), std::string::npos);
  EXPECT_NE(log.find("Video driver"), std::string::npos);
  EXPECT_NE(log.find("Audio"), std::string::npos);
}

TEST_F(UnstartedTest, StartCanBeMadeToFail) {
  TestSetStartFails(true);
  EXPECT_EQ(StartKit(), -1);
  EXPECT_FALSE(TestKitStarted());
  // After a failed start the kit answers as if it had never been started, yet the reason is in the
  // log and the call itself is recorded.
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(DrawTextAt(0, 0, "x", 0xFFFFFF, 0), -1);
  EXPECT_NE(ReadFileText("Log.txt").find("start failed"), std::string::npos);
  EXPECT_EQ(TestCallsOf("StartKit").size(), 1u);
}

TEST_F(UnstartedTest, NothingLoadsOrDrawsBeforeTheStart) {
  // The same fixture picture loads in other tests, so the -1 comes from the missing start and not
  // from the path.
  EXPECT_EQ(LoadImageFile(FixturePath("kit/one.png").c_str(), 0), -1);
  EXPECT_EQ(DrawRect(0, 0, 4, 4, 0xFFFFFF, 1), -1);
  EXPECT_EQ(PresentFrame(), -1);
  EXPECT_EQ(TestLiveImageCount(), 0);
}

TEST_F(KitTest, EndKitTwiceAndEveryCallAfterItDoesNothing) {
  const int image = Load("one.png");
  // Image, font, pressed key and presented frame are all made while the kit runs, so the refusals
  // further down are due to the end and not to bad arguments.
  const int font = CreateFontToHandle(nullptr, 30, -1, 0, -1, -1, 0, -1, -1);
  TestSetKey(kKeyZ, true);
  ASSERT_EQ(IsKeyDown(kKeyZ), 1);
  Fill(0x101010);
  PresentFrame();
  EXPECT_EQ(EndKit(), 0);
  EXPECT_TRUE(TestKitEnded());
  EXPECT_EQ(EndKit(), 0);  // the second call, after the loop
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(IsKeyDown(kKeyZ), 0);
  // An ended kit cannot be started again.
  EXPECT_EQ(StartKit(), -1);

  // Everything the rest of the frame may call: no effect, no crash.
  EXPECT_EQ(ClearTarget(), -1);
  EXPECT_EQ(SetRenderTarget(kVisibleScreen), -1);
  EXPECT_EQ(SetBlendMode(kBlendAlpha, 128), -1);
  EXPECT_EQ(DrawImage(0, 0, image, 0), -1);
  EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 1, 1, image, 1, 0), -1);
  EXPECT_EQ(DrawRect(0, 0, 16, 12, 0xFFFFFF, 1), -1);
  EXPECT_EQ(DrawDot(0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(DrawTextAt(0, 0, "x", 0xFFFFFF, 0), -1);
  EXPECT_EQ(DrawTextFormat(0, 0, 0xFFFFFF, "%d", 1), -1);
  EXPECT_EQ(DrawTextWithFont(0, 0, "WARNING", 0xFFFFFF, font, 0, 0), -1);
  EXPECT_EQ(CreateFontToHandle(nullptr, 30, -1, 0, -1, -1, 0, -1, -1), -1);
  EXPECT_EQ(SetDefaultFontSize(16), -1);
  EXPECT_EQ(LoadImageFile(FixturePath("kit/one.png").c_str(), 0), -1);
  int handles[2] = {5, 5};
  EXPECT_EQ(LoadTiledImage(FixturePath("kit/sheet.png").c_str(), 2, 2, 1, 2, 2, handles, 0), -1);
  EXPECT_EQ(DeleteImage(image), -1);
  EXPECT_EQ(PresentFrame(), -1);
  // The refused PresentFrame is not counted; the 1 is the frame shown before the end.
  EXPECT_EQ(TestPresentCount(), 1);
  EXPECT_EQ(TestLiveImageCount(), 0);
  // The last presented frame can still be read after the end, and the white rectangle tried above
  // has not touched it.
  EXPECT_EQ(TestGetPixel(kVisibleScreen, 0, 0), 0x101010u);
  EXPECT_EQ(TestCallsOf("EndKit").size(), 2u);

  const std::string log = LogText();
  EXPECT_NE(log.find("end"), std::string::npos);
  // A failing load is a call that would normally write to the log, so an unchanged text shows that
  // logging has stopped.
  LoadImageFile("./data/missing.png", 0);
  EXPECT_EQ(LogText(), log) << "nothing is logged after the end";
}

TEST_F(KitTest, BackScreenShowsOnlyWhenPresented) {
  DrawRect(0, 0, 4, 4, MakeColor(255, 255, 255), 1);
  EXPECT_EQ(TestGetPixel(kVisibleScreen, 0, 0), 0u);
  EXPECT_EQ(Px(0, 0), 0xFFFFFFu);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(TestGetPixel(kVisibleScreen, 3, 3), 0xFFFFFFu);
  EXPECT_EQ(TestPresentCount(), 1);
  EXPECT_EQ(TestCallsOf("PresentFrame").size(), 1u);

  // Drawing on the visible screen shows at once and leaves the back screen alone.
  ClearTarget();
  // The back screen was cleared just before, so the 0 read at (10, 10) below proves that the red
  // dot went only to the visible screen.
  ASSERT_EQ(SetRenderTarget(kVisibleScreen), 0);
  EXPECT_EQ(TestDrawTarget(), kVisibleScreen);
  DrawDot(10, 10, MakeColor(255, 0, 0));
  EXPECT_EQ(TestGetPixel(kVisibleScreen, 10, 10), 0xFF0000u);
  EXPECT_EQ(Px(10, 10), 0u);
  // An unknown target is refused and the earlier one stays in force.
  EXPECT_EQ(SetRenderTarget(-3), -1);
  EXPECT_EQ(TestDrawTarget(), kVisibleScreen);
}

TEST_F(KitTest, KeysAreWhatTheTestSets) {
  EXPECT_EQ(IsKeyDown(kKeyUp), 0);
  TestSetKey(kKeyUp, true);
  TestSetKey(kKeySpace, true);
  ProcessMessage();
  EXPECT_EQ(IsKeyDown(kKeyUp), 1);
  EXPECT_EQ(IsKeyDown(kKeySpace), 1);
  // There is no ProcessMessage between this and the check: a key change takes effect at once.
  // Space stays down until all keys are released.
  TestSetKey(kKeyUp, false);
  EXPECT_EQ(IsKeyDown(kKeyUp), 0);
  TestReleaseAllKeys();
  EXPECT_EQ(IsKeyDown(kKeySpace), 0);
  // Key codes out of range on either side read as not pressed.
  EXPECT_EQ(IsKeyDown(-1), 0);
  EXPECT_EQ(IsKeyDown(100000), 0);
}

TEST_F(UnstartedTest, MessageBoxAndTickCountAnswerAsSet) {
  // Without an answer set the box says no, and it does so before the kit is started.
  EXPECT_EQ(MessageBoxA(nullptr, "フルスクリーンにしますか？", "Vorlenix", kMessageBoxYesNo), kMessageBoxNo);
  TestSetMessageBoxAnswer(kMessageBoxYes);
  EXPECT_EQ(MessageBoxA(nullptr, "again", "Vorlenix", kMessageBoxYesNo), kMessageBoxYes);
  const auto boxes = TestCallsOf("MessageBoxA");
  ASSERT_EQ(boxes.size(), 2u);
  // For a message box the recorded path field holds the message text.
  EXPECT_EQ(boxes[0].path, "フルスクリーンにしますか？");
  // The clock stands still at a fixed value until a test sets another, so results do not depend on
  // real time.
  EXPECT_EQ(GetTickCount(), 12345u);
  TestSetTickCount(777);
  EXPECT_EQ(GetTickCount(), 777u);
}

// A plain function cannot capture anything, so the paths it receives are gathered in a variable
// outside the test.
void CountLoad(const char* path);
std::vector<std::string> hookedPaths;
void CountLoad(const char* path) { hookedPaths.push_back(path); }

TEST_F(KitTest, ImageCallsAreRecordedAndHooked) {
  // Drops what was recorded before this point, so that the indices below start at 0.
  TestClearCalls();
  TestSetLoadHook(CountLoad);
  const std::string one = FixturePath("kit/one.png");
  const std::string sheet = FixturePath("kit/sheet.png");
  const int image = LoadImageFile(one.c_str(), 0);
  int pieces[4];
  LoadTiledImage(sheet.c_str(), 4, 2, 2, 2, 2, pieces, 0);
  LoadImageFile("./data/missing.png", 0);
  DeleteImage(image);
  // The load after this is still recorded but no longer reaches the hook: five calls in the
  // record, three paths in hookedPaths. The deletion is not passed to the hook either.
  TestSetLoadHook(nullptr);
  LoadImageFile(one.c_str(), 0);

  const auto& calls = TestCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "LoadImageFile");
  EXPECT_EQ(calls[0].path, one);
  EXPECT_EQ(calls[0].handle, image);
  EXPECT_EQ(calls[1].op, "LoadTiledImage");
  EXPECT_EQ(calls[1].path, sheet);
  // A tiled load makes several handles and is recorded once, with the first of them.
  EXPECT_EQ(calls[1].handle, pieces[0]);
  // The failed load is recorded with -1, and the hook saw its path as well.
  EXPECT_EQ(calls[2].handle, -1);
  EXPECT_EQ(calls[3].op, "DeleteImage");
  EXPECT_EQ(calls[3].handle, image);
  EXPECT_EQ(TestCallsOf("LoadImageFile").size(), 3u);
  EXPECT_EQ(hookedPaths, (std::vector<std::string>{one, sheet, "./data/missing.png"}));
  TestClearCalls();
  EXPECT_TRUE(TestCalls().empty());
}

TEST_F(KitTest, SavedPngHoldsTheScreen) {
  DrawRect(0, 0, 16, 12, MakeColor(0, 0, 80), 1);
  DrawDot(3, 2, MakeColor(250, 10, 20));
  PresentFrame();
  const std::string path = Dir() + "/shot.png";
  ASSERT_TRUE(TestSavePng(kVisibleScreen, path.c_str()));
  // A screen that does not exist gives false and leaves the file just saved usable, as the load
  // below shows.
  EXPECT_FALSE(TestSavePng(-3, path.c_str()));
  // Read back through the kit's own loader.
  ClearTarget();
  // The back screen has just been cleared, so the colours found below can only come from the file:
  // 0xFA0A14 is (250, 10, 20), and 0x000050 is blue 80.
  const int image = LoadImageFile(path.c_str(), 0);
  ASSERT_GE(image, 0);
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(Px(3, 2), 0xFA0A14u);
  EXPECT_EQ(Px(15, 11), 0x000050u);
}

TEST_F(KitTest, LitPixelCountStaysInsideTheScreen) {
  Fill(0xFFFFFF);
  EXPECT_EQ(TestCountLitPixels(kBackScreen, -10, -10, 100, 100), 16 * 12);
  // The last four numbers are two corners, with the right and bottom ones left out: 2 columns by 3
  // rows make 6. Read as a size, 4 by 5 would give 20.
  EXPECT_EQ(TestCountLitPixels(kBackScreen, 2, 2, 4, 5), 6);
  EXPECT_EQ(TestCountLitPixels(kVisibleScreen, 0, 0, 16, 12), 0);
  // The screen is all white here, so 0 is the answer for a place outside it and not a pixel's
  // colour.
  EXPECT_EQ(TestGetPixel(kBackScreen, -1, 0), 0u);
  EXPECT_EQ(TestGetPixel(kBackScreen, 16, 0), 0u);
}

}  // namespace
