// The whole game on a data folder with damaged files: pictures that are no PNG or BMP or
// claim sizes no one can hold, every sound and music file cut to half, and garbage for the
// MIDI file. The game starts, plays every piece and sound in the options, reaches play, ends
// on Esc, and its log names every damaged file.
#include <filesystem>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/options.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

const char* const kCutSounds[] = {"b.wav",      "bi.wav",      "ui-n.wav",     "bom.wav",     "menu.wav",
                                  "pnt.wav",    "syu.mp3",     "stage1.mp3",   "stage2.mp3",  "boss.mp3",
                                  "gameover.mp3", "scoreattack.mp3", "stage3.mp3"};

class DamagedDataTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Replace("title.png", PngOfSize(16000, 16000));  // about 1 MB, a gigabyte decoded
    Replace("back.png", std::string("gimp xcf v011\0\0\0\x40\0\0\0\x40", 21).append(48 * 1024, '\x11'));
    Replace("Enemy.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"/>\n");
    Replace("zanki.png", PngHeaderOnly(0, 1000000000));  // 45 bytes
    Replace("bomb.png", std::string("P6\n0 1000000000\n255\n").append(25, '\0'));
    for (const char* name : kCutSounds) {
      const std::string whole = ReadFileText(Data(name));
      Replace(name, whole.substr(0, whole.size() / 2));
    }
    std::string garbage;
    for (int i = 0; i < 4462; i++) garbage.push_back((char)(i * 2654435761u >> 24));
    Replace("dadada.mid", garbage);
  }
  std::string Data(const std::string& name) const { return WorkDir() + "/data/" + name; }
  // The link to the generated file gives way to a damaged file of its own.
  void Replace(const std::string& name, const std::string& bytes) {
    const std::string path = Data(name);
    const std::string whole = ReadFileText(path);
    fs::remove(path);
    WriteFileText(path, bytes);
    ASSERT_NE(whole, bytes);
  }
  void Tap(int key) {
    HoldKeys({key});
    ASSERT_EQ(RunFrames(1), 1);
    HoldKeys({});
    ASSERT_EQ(RunFrames(1), 1);
  }
  std::string Log() const { return ReadFileText(WorkDir() + "/Log.txt"); }
};

TEST_F(DamagedDataTest, TheGameRunsOnAndTheLogNamesEveryDamagedFile) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(RunFrames(2), 2);
  ASSERT_EQ(scene, kSceneTitle);

  // The options: every piece of the music test, then every sound of the sound test.
  Tap(kKeyDown);
  Tap(kKeyZ);
  ASSERT_EQ(scene, kSceneOptions);
  for (int i = 0; i < 7; i++) {
    Tap(kKeyZ);
    Tap(kKeyRight);
  }
  Tap(kKeyDown);
  for (int i = 0; i < 7; i++) {
    Tap(kKeyZ);
    Tap(kKeyRight);
  }
  while (optionCursor != 4) Tap(kKeyDown);
  Tap(kKeyZ);
  ASSERT_EQ(scene, kSceneTitle);

  // A game: ship select, sortie, play.
  Tap(kKeyUp);
  Tap(kKeyZ);
  ASSERT_EQ(scene, kSceneShipSelect);
  Tap(kKeyZ);
  Tap(kKeyZ);
  for (int i = 0; i < 2000 && scene != kScenePlay; i++) ASSERT_EQ(RunFrames(1), 1);
  ASSERT_EQ(scene, kScenePlay);
  HoldKeys({kKeyZ});
  EXPECT_EQ(RunFrames(120), 120);

  HoldKeys({kKeyEscape});
  EXPECT_EQ(RunFrames(5), 0);
  EXPECT_EQ(EndKit(), 0);

  const std::string log = Log();
  for (const char* name : {"title.png", "back.png", "Enemy.png", "zanki.png", "bomb.png"})
    EXPECT_NE(log.find(std::string("Image load failed: ./data/") + name + ": "), std::string::npos) << name;
  for (const char* name : kCutSounds)
    EXPECT_NE(log.find(std::string("./data/") + name + ": damaged: "), std::string::npos) << name;
  EXPECT_NE(log.find("PlayMusicFile ./data/dadada.mid: damaged: not a MIDI file; not played"), std::string::npos);
  if (HasFailure()) ADD_FAILURE() << log;
}

}  // namespace
