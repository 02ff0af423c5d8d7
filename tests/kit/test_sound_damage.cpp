// Sound and music files that hold less than their headers promise, or are not what their
// name says: the log names them, a cut sound plays as far as it goes, a damaged MIDI file is
// not played, and the game's own files show no damage at all.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "kit/sound_check.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

std::string DataFile(const std::string& name) { return std::string(VORLENIX_TEST_DATA_DIR) + "/" + name; }

std::string Half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

kit::SoundProblem ProblemOf(const std::string& bytes) {
  return kit::FindSoundProblem((const uint8_t*)bytes.data(), bytes.size());
}

TEST(SoundCheck, TheGamesOwnFilesShowNoDamageAndEachHalfOfThemDoes) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(VORLENIX_TEST_DATA_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".wav" && ext != ".mp3" && ext != ".mid") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string whole = ReadFileText(entry.path().string());
    EXPECT_EQ(kit::FindSoundFileProblem(entry.path().c_str(), true).what, "");
    EXPECT_NE(ProblemOf(Half(whole)).what, "");
    checked++;
  }
  EXPECT_EQ(checked, 7 + 6 + 1);  // six effects and syu.mp3; six pieces of music; dadada.mid
}

// Shapes of damage that a plain cut in half does not show.
TEST(SoundCheck, TellsEachShapeOfDamage) {
  const std::string wav = ReadFileText(DataFile("menu.wav"));
  const std::string mid = ReadFileText(DataFile("dadada.mid"));
  const std::string mp3 = ReadFileText(DataFile("syu.mp3"));
  std::string rmid = "RIFF" + std::string(4, '\0') + "RMID" + "data";
  for (int shift = 0; shift < 32; shift += 8) rmid.push_back((char)(mid.size() >> shift));
  rmid += mid;
  std::string id3 = std::string("ID3\x04\0\0\0\0\x7f\x7f", 10) + mp3;
  struct Case {
    const char* name;
    std::string bytes;
    const char* what;  // part of the problem, "" for none
    bool midi;
  } cases[] = {
      {"wav_cut_in_its_header", wav.substr(0, 30), "", false},  // the decoder refuses it
      {"wav_one_byte_short", wav.substr(0, wav.size() - 1), "bytes of sound its header promises", false},
      {"midi_one_byte_short", mid.substr(0, mid.size() - 1), "is cut off", true},
      {"midi_header_only", mid.substr(0, 14), "holds 0 of its", true},
      {"midi_without_tracks", std::string("MThd\0\0\0\x06\0\0\0\0\0\x60", 14), "without tracks", true},
      {"midi_header_too_short", std::string("MThd\0\0\0\x02\0\0", 10), "not a MIDI file", true},
      {"rmid_whole", rmid, "", true},
      {"rmid_cut", Half(rmid), "bytes of its MIDI data", true},
      {"mp3_behind_a_tag_larger_than_the_file", id3, "cut off in its tag", false},
      {"mp3_one_byte_short", mp3.substr(0, mp3.size() - 1), "cut off", false},
      {"unknown_bytes", "just some text", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::SoundProblem p = ProblemOf(c.bytes);
    if (*c.what == 0) {
      EXPECT_EQ(p.what, "");
    } else {
      EXPECT_NE(p.what.find(c.what), std::string::npos) << p.what;
    }
    EXPECT_EQ(p.midi, c.midi);
  }
}

class DamagedSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.Enter();
    fs::create_directory("data");
    ASSERT_EQ(StartKit(), 0);
  }
  void TearDown() override {
    EndKit();
    work_.Leave();
  }
  // The game's file of that name, cut to half, under ./data/.
  static std::string CutCopy(const std::string& name) {
    const std::string path = "./data/" + name;
    WriteFileText(path, Half(ReadFileText(DataFile(name))));
    return path;
  }
  static std::string Log() { return ReadFileText("Log.txt"); }
  static bool Logged(const std::string& line) { return Log().find(line) != std::string::npos; }

 private:
  TempWorkDir work_;
};

TEST_F(DamagedSoundTest, CutEffectsAreLoggedAndPlayAsFarAsTheyGo) {
  for (const char* name : {"b.wav", "ui-n.wav", "syu.mp3"}) {
    SCOPED_TRACE(name);
    const std::string path = CutCopy(name);
    const int sound = LoadSound(path.c_str(), 3, -1);
    ASSERT_GE(sound, 0) << Log();
    EXPECT_TRUE(Logged("LoadSound " + path + ": damaged: ")) << Log();
    ASSERT_EQ(PlaySoundHandle(sound, kPlayOnce, 1), 0);
    EXPECT_GE(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
  }
}

// The mixer would render a MIDI file whole, for as long as it claims to last: a few bytes
// that claim hours would stall the load and fill the memory.
TEST_F(DamagedSoundTest, AnEffectIsTakenOnlyAsAWavOrMp3File) {
  const std::string endless = std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x0c", 22) +
                              "\x8f\xff\xff\x7f\x90\x3c\x40" "\x00\xff\x2f\x00";
  const std::string tune = ReadFileText(FixturePath("kit/tune.mid"));
  const std::string ogg = std::string("OggS\0\x02", 6) + std::string(58, '\0');
  for (const std::string& bytes : {endless, tune, ogg, std::string("plain text")}) {
    WriteFileText("./data/b.wav", bytes);
    EXPECT_EQ(LoadSound("./data/b.wav", 3, -1), -1);
  }
  EXPECT_EQ(TestLiveSoundCount(), 0);
  EXPECT_TRUE(Logged("LoadSound ./data/b.wav: not a WAV or MP3 file")) << Log();
  // Whatever the name, the file's own bytes count.
  WriteFileText("./data/effect.mid", ReadFileText(DataFile("menu.wav")));
  EXPECT_GE(LoadSound("./data/effect.mid", 1, -1), 0);
  EXPECT_FALSE(Logged("damaged")) << Log();
}

// The mixer's converters divide by a WAV's channel count (kept in a byte) and by its rate; a
// file that claims 256 channels ended the program with a division by zero when played as music.
TEST_F(DamagedSoundTest, AWavOfImpossibleFormatIsRefusedAsEffectAndAsMusic) {
  const std::string wav = ReadFileText(DataFile("menu.wav"));
  ASSERT_GT(wav.size(), 44u);
  ASSERT_EQ(wav.compare(12, 4, "fmt "), 0);
  struct Case {
    const char* name;
    int channels;
    uint32_t rate;
  } cases[] = {{"no_channels", 0, 44100}, {"256_channels", 256, 44100}, {"9_channels", 9, 44100}, {"no_rate", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = wav;
    bytes[22] = (char)(c.channels & 0xff);
    bytes[23] = (char)(c.channels >> 8);
    for (int i = 0; i < 4; i++) bytes[24 + i] = (char)(c.rate >> (8 * i));
    const std::string path = std::string("./data/") + c.name + ".mp3";
    WriteFileText(path, bytes);
    EXPECT_EQ(LoadSound(path.c_str(), 1, -1), -1);
    EXPECT_TRUE(Logged("LoadSound " + path + ": damaged: a WAV file of")) << Log();
    EXPECT_EQ(PlayMusicFile(path.c_str(), kPlayLoop), -1);
    EXPECT_TRUE(Logged("PlayMusicFile " + path + ": damaged: a WAV file of")) << Log();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
  EXPECT_EQ(TestLiveSoundCount(), 0);
}

TEST_F(DamagedSoundTest, AWholeEffectLogsNoDamage) {
  const int sound = LoadSound(DataFile("b.wav").c_str(), 3, -1);
  EXPECT_GE(sound, 0);
  EXPECT_FALSE(Logged("damaged")) << Log();
}

TEST_F(DamagedSoundTest, CutMusicIsLoggedWhenPlayedAndPlaysAsFarAsItGoes) {
  const std::string path = CutCopy("stage1.mp3");
  ASSERT_EQ(PlayMusicFile(path.c_str(), kPlayLoop), 0);
  EXPECT_TRUE(Logged("PlayMusicFile " + path + ": damaged: ")) << Log();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Such a file plays nothing; looped, the mixer would restart it without end and never let
// the game run on.
TEST_F(DamagedSoundTest, ADamagedMidiFileIsLoggedAndNotPlayed) {
  const std::string cut = CutCopy("dadada.mid");
  const std::string garbage = "./data/garbage.mid";
  std::string noise;
  for (int i = 0; i < 4462; i++) noise.push_back((char)(i * 7919 >> 3));
  WriteFileText(garbage, noise);
  for (const std::string& path : {cut, garbage}) {
    for (int playType : {kPlayOnce, kPlayLoop}) {
      SCOPED_TRACE(path);
      PlayMusicFile(DataFile("stage1.mp3").c_str(), kPlayLoop);
      EXPECT_EQ(PlayMusicFile(path.c_str(), playType), -1);
      EXPECT_EQ(Mix_PlayingMusic(), 0) << "the piece before goes on";
    }
  }
  const std::string log = Log();
  const size_t at = log.find("PlayMusicFile " + cut + ": damaged: ");
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.substr(log.find('\n', at) - 12, 12), "; not played") << log;
  EXPECT_TRUE(Logged("PlayMusicFile " + garbage + ": damaged: not a MIDI file; not played")) << Log();
  // The game's own piece plays.
  EXPECT_EQ(PlayMusicFile(DataFile("dadada.mid").c_str(), kPlayOnce), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

}  // namespace
