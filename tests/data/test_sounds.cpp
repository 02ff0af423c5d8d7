// The generated sound effects and music: each loads through the kit or SDL_mixer, the WAVs
// are 44.1 kHz 16-bit PCM, nothing is clipped, the volley is the quietest effect yet heard
// over every stage music, and the looped pieces are long enough and restart without a click.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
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

double Db(double fraction) { return 20.0 * std::log10(fraction); }

// The volley is the quietest effect, yet not buried: its peak sits in a band of its own.
TEST_F(SoundFilesTest, VolleyPeaksInItsBandBelowEveryOtherEffect) {
  double volley = 0.0;
  std::vector<std::pair<const char*, double>> others;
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
      others.emplace_back(path, peak);
    }
    Mix_FreeChunk(c);
  }
  ASSERT_GT(volley, 0.0);
  std::printf("[ sounds ] volley peak %.2f dBFS\n", Db(volley));
  EXPECT_GE(Db(volley), -14.0);
  EXPECT_LE(Db(volley), -10.0);
  for (const auto& o : others) {
    std::printf("[ sounds ] %s peak %.2f dBFS\n", o.first, Db(o.second));
    EXPECT_LT(volley, o.second) << o.first;
  }
}

// One channel of a decoded file as the mixer holds it, in full-scale units.
std::vector<double> LeftChannel(const char* path) {
  std::vector<double> out;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  EXPECT_EQ(format, AUDIO_S16SYS);
  EXPECT_EQ(freq, 44100);
  Mix_Chunk* c = Mix_LoadWAV(path);
  EXPECT_NE(c, nullptr) << path << ": " << Mix_GetError();
  if (!c) return out;
  const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
  const size_t frames = c->alen / 2 / size_t(channels);
  out.reserve(frames);
  for (size_t i = 0; i < frames; ++i) out.push_back(s[i * channels] / 32768.0);
  Mix_FreeChunk(c);
  return out;
}

// A second-order section (high- or low-pass, Butterworth Q) at 44.1 kHz.
struct Section {
  double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Section(bool high, double hz) {
    const double w = 2.0 * M_PI * hz / 44100.0, alpha = std::sin(w) / (2.0 * M_SQRT1_2), c = std::cos(w);
    const double a0 = 1.0 + alpha;
    b1 = (high ? -(1.0 + c) : 1.0 - c) / a0;
    b0 = b2 = (high ? (1.0 + c) : 1.0 - c) / 2.0 / a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The 2 to 8 kHz band (fourth-order edges), where a shot's hiss is heard.
std::vector<double> PresenceBand(const std::vector<double>& in) {
  Section h1(true, 2000), h2(true, 2000), l1(false, 8000), l2(false, 8000);
  std::vector<double> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = l2.Run(l1.Run(h2.Run(h1.Run(in[i]))));
  return out;
}

// Fire held: a volley every third frame restarts the sound, so the first 2205 samples of it
// repeat. Mixed at the game's levels (both at full volume, clipped as the mixer clips), each
// second of the stage music gains at least 3 dB in the band while the volleys play over it.
TEST_F(SoundFilesTest, VolleyCutsThroughEveryStageMusic) {
  const std::vector<double> volley = LeftChannel("./data/syu.mp3");
  ASSERT_FALSE(volley.empty());
  const size_t period = 3 * 44100 / 60;
  for (const char* music : {"./data/stage1.mp3", "./data/stage2.mp3", "./data/boss.mp3"}) {
    const std::vector<double> m = LeftChannel(music);
    ASSERT_GT(m.size(), 44100u * 10) << music;
    std::vector<double> mixed(m.size());
    for (size_t i = 0; i < m.size(); ++i) {
      const size_t k = i % period;
      mixed[i] = std::clamp(m[i] + (k < volley.size() ? volley[k] : 0.0), -1.0, 32767.0 / 32768.0);
    }
    const std::vector<double> bandM = PresenceBand(m), bandMixed = PresenceBand(mixed);
    double worst = 1e9, sum = 0;
    int windows = 0;
    for (size_t at = 0; at + 44100 <= m.size(); at += 44100) {
      double em = 0, ex = 0;
      for (size_t i = at; i < at + 44100; ++i) {
        em += bandM[i] * bandM[i];
        ex += bandMixed[i] * bandMixed[i];
      }
      const double rise = 10.0 * std::log10(ex / std::max(em, 1e-12));
      worst = std::min(worst, rise);
      sum += rise;
      ++windows;
    }
    std::printf("[ sounds ] %s: 2-8 kHz rise under volleys, worst second %.2f dB, mean %.2f dB\n", music, worst,
                sum / windows);
    EXPECT_GE(worst, 3.0) << music;
  }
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
