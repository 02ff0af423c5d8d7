// The generated sound effects and music: each loads through the kit or SDL_mixer, the WAVs
// are 44.1 kHz 16-bit PCM, nothing is clipped, the volley is the quietest effect, and the
// looped pieces are long enough and restart without a click.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/support/test_env.h"

namespace {

const char* const kEffects[] = {"./data/b.wav",    "./data/bi.wav",   "./data/ui-n.wav",
                                "./data/bom.wav",  "./data/menu.wav", "./data/syu.mp3",
                                "./data/pnt.wav"};

// The data folder linked into a temporary working directory, with the kit started (the
// headless kit opens the mixer on SDL's dummy driver).
class SoundFilesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetScreenMode(240, 320, 32, 60);
    ASSERT_EQ(StartKit(), 0);
  }
  void TearDown() override {
    EndKit();
    GameTest::TearDown();
  }
};

uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// The 16-bit samples of a plain PCM WAV file, after checking its header.
std::vector<int16_t> WavSamples(const std::string& path) {
  const std::string b = ReadFileText(path);
  std::vector<int16_t> out;
  EXPECT_GE(b.size(), 44u) << path;
  if (b.size() < 44) return out;
  EXPECT_EQ(b.compare(0, 4, "RIFF"), 0) << path;
  EXPECT_EQ(b.compare(8, 4, "WAVE"), 0) << path;
  EXPECT_EQ(b.compare(12, 4, "fmt "), 0) << path;
  EXPECT_EQ(U16(b, 20), 1) << path << ": not PCM";
  EXPECT_EQ(U32(b, 24), 44100u) << path;
  EXPECT_EQ(U16(b, 34), 16) << path;
  EXPECT_EQ(b.compare(36, 4, "data"), 0) << path;
  const uint32_t bytes = U32(b, 40);
  EXPECT_EQ(size_t(bytes) + 44, b.size()) << path;
  for (size_t i = 44; i + 1 < b.size(); i += 2) out.push_back(int16_t(U16(b, i)));
  return out;
}

// Peak of a chunk as the mixer holds it (16-bit), as a fraction of full scale.
double ChunkPeak(const Mix_Chunk* c) {
  const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
  int peak = 0;
  for (Uint32 i = 0; i < c->alen / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
  return peak / 32768.0;
}

const double kMinus1Db = std::pow(10.0, -1.0 / 20.0);

TEST_F(SoundFilesTest, EveryEffectLoadsThroughTheKitWithThreeBuffers) {
  for (const char* path : kEffects) EXPECT_GE(LoadSound(path, 3, -1), 0) << path;
}

TEST_F(SoundFilesTest, WavEffectsArePcm16At44100AndUnclipped) {
  for (const char* path : kEffects) {
    if (std::strstr(path, ".wav") == nullptr) continue;
    const std::vector<int16_t> s = WavSamples(path);
    ASSERT_FALSE(s.empty()) << path;
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LT(peak / 32768.0, kMinus1Db) << path;
  }
}

TEST_F(SoundFilesTest, VolleyIsTheQuietestEffectAndShort) {
  double volley = 0.0, quietestOther = 1.0;
  for (const char* path : kEffects) {
    Mix_Chunk* c = Mix_LoadWAV(path);
    ASSERT_NE(c, nullptr) << path << ": " << Mix_GetError();
    const double peak = ChunkPeak(c);
    EXPECT_LT(peak, kMinus1Db) << path;
    if (std::strstr(path, "syu")) {
      volley = peak;
      int freq = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&freq, &format, &channels);
      const double seconds = double(c->alen) / (2.0 * channels * freq);
      EXPECT_LT(seconds, 0.1) << "the volley plays every third frame";
    } else {
      quietestOther = std::min(quietestOther, peak);
    }
    Mix_FreeChunk(c);
  }
  EXPECT_GT(volley, 0.0);
  EXPECT_LT(volley, quietestOther / 2.0);
}

// The warning siren loops: its last sample must run on into its first like any other step.
TEST_F(SoundFilesTest, WarningSirenLoopsWithoutAStep) {
  const std::vector<int16_t> s = WavSamples("./data/ui-n.wav");
  ASSERT_GT(s.size(), 1000u);
  int largest = 0;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largest);
  EXPECT_GT(largest, 0);
}

struct PieceCase {
  const char* path;
  double minSeconds, maxSeconds;
  bool looped;
};

const PieceCase kPieces[] = {
    {"./data/stage1.mp3", 60, 600, true},  {"./data/stage2.mp3", 60, 600, true},
    {"./data/boss.mp3", 60, 600, true},    {"./data/scoreattack.mp3", 60, 600, true},
    {"./data/stage3.mp3", 60, 600, true},  {"./data/gameover.mp3", 10, 20, false},
};

TEST_F(SoundFilesTest, EveryPieceDecodesAtItsLength) {
  for (const PieceCase& p : kPieces) {
    Mix_Music* m = Mix_LoadMUS(p.path);
    ASSERT_NE(m, nullptr) << p.path << ": " << Mix_GetError();
    const double seconds = Mix_MusicDuration(m);
    EXPECT_GE(seconds, p.minSeconds) << p.path;
    EXPECT_LE(seconds, p.maxSeconds) << p.path;
    Mix_FreeMusic(m);
  }
  Mix_Music* midi = Mix_LoadMUS("./data/dadada.mid");
  EXPECT_NE(midi, nullptr) << Mix_GetError();
  if (midi) Mix_FreeMusic(midi);
  EXPECT_EQ(ReadFileText("./data/dadada.mid").compare(0, 4, "MThd"), 0);
}

// A looped piece restarts where it ends: the curvature across the seam (end to start) is no
// sharper than what the music itself has in all but its sharpest thousandth of samples.
TEST_F(SoundFilesTest, LoopedPiecesRestartWithoutAClick) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  ASSERT_EQ(format, AUDIO_S16SYS);
  for (const PieceCase& p : kPieces) {
    if (!p.looped) continue;
    Mix_Chunk* c = Mix_LoadWAV(p.path);
    ASSERT_NE(c, nullptr) << p.path << ": " << Mix_GetError();
    const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
    const long frames = long(c->alen / 2 / channels);
    ASSERT_GT(frames, 3);
    auto at = [&](long i, int ch) { return double(s[((i % frames + frames) % frames) * channels + ch]); };
    auto bend = [&](long i, int ch) { return std::fabs(at(i - 1, ch) - 2 * at(i, ch) + at(i + 1, ch)); };
    std::vector<double> bends;
    bends.reserve(frames);
    for (long i = 1; i + 1 < frames; ++i) bends.push_back(bend(i, 0));
    std::nth_element(bends.begin(), bends.begin() + bends.size() * 999 / 1000, bends.end());
    const double sharp = bends[bends.size() * 999 / 1000];
    for (int ch = 0; ch < channels; ++ch) {
      EXPECT_LE(bend(frames - 1, ch), sharp) << p.path;
      EXPECT_LE(bend(0, ch), sharp) << p.path;
    }
    Mix_FreeChunk(c);
  }
}

}  // namespace
