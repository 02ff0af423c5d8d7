// Sound effects and music on the headless kit: real files decoded through SDL_mixer on the
// dummy audio driver, so the mixer's channels show what plays.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

namespace {

int haltedChannels = 0;
// SDL_mixer calls this when a channel stops, whether it ran out or was halted. The tests that use
// it play loops, so what it counts are halts.
void CountHalt(int) { haltedChannels++; }

// The loudest sample the mixer has put out since it was last reset.
int outputPeak = 0;
// Runs as SDL_mixer's post-mix callback on the finished output. The length is in bytes, so there
// are len / 2 samples of 16 bits. Negating in int keeps -32768 from overflowing.
void MeasurePeak(void*, Uint8* stream, int len) {
  const Sint16* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < len / 2; i++) {
    int v = samples[i] < 0 ? -samples[i] : samples[i];
    if (v > outputPeak) outputPeak = v;
  }
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.Enter();
    ASSERT_EQ(StartKit(), 0);
    TestClearCalls();
    haltedChannels = 0;
  }
  void TearDown() override {
    // Removes the callback before the kit shuts down, so channels halted by the shutdown are not
    // counted.
    Mix_ChannelFinished(nullptr);
    EndKit();
    work_.Leave();
  }
  static std::string Fixture(const char* name) { return FixturePath(std::string("kit/") + name); }
  static std::string Log() { return ReadFileText("Log.txt"); }
  // Waits (bounded) for the mixer thread to finish plays that end on their own.
  static int PlayingAfterWait(int expected) {
    // Polls every 10 ms up to 300 times, about 3 seconds, and the caller checks the value
    // returned. A count that is never reached fails the test instead of hanging it.
    for (int i = 0; i < 300 && Mix_Playing(-1) != expected; i++) usleep(10000);
    return Mix_Playing(-1);
  }

 private:
  TempWorkDir work_;
};

TEST_F(AudioTest, WavAndMp3LoadAndAreRecorded) {
  for (const char* name : {"beep.wav", "beep.mp3"}) {
    SCOPED_TRACE(name);
    std::string path = Fixture(name);
    int before = TestLiveSoundCount();
    int h = LoadSound(path.c_str(), 3, -1);
    EXPECT_GE(h, 0);
    EXPECT_EQ(TestLiveSoundCount(), before + 1);
    auto calls = TestCallsOf("LoadSound");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().path, path);
    EXPECT_EQ(calls.back().handle, h);
  }
}

TEST_F(AudioTest, MissingAndCorruptFilesGiveMinusOneAndALogLine) {
  for (const char* name : {"no-such-sound.wav", "corrupt.wav"}) {
    SCOPED_TRACE(name);
    std::string path = Fixture(name);
    EXPECT_EQ(LoadSound(path.c_str(), 3, -1), -1);
    EXPECT_NE(Log().find(path), std::string::npos);
    EXPECT_EQ(TestCallsOf("LoadSound").back().handle, -1);
    // The failed load's -1 can be passed straight to a play call, which refuses it, so callers may
    // keep such a handle.
    EXPECT_EQ(PlaySoundHandle(-1, kPlayOnce, 1), -1);
  }
  EXPECT_EQ(TestLiveSoundCount(), 0);
}

TEST_F(AudioTest, LoadTellsTheLoadHook) {
  // The lambda captures nothing, so the string is static to be reachable from it.
  static std::string seen;
  TestSetLoadHook([](const char* path) { seen = path; });
  std::string path = Fixture("beep.wav");
  LoadSound(path.c_str(), 1, -1);
  // Takes the hook away again before the test ends, so later loads do not reach it.
  TestSetLoadHook(nullptr);
  EXPECT_EQ(seen, path);
}

TEST_F(AudioTest, PlaysAreRecordedWithTypeAndRestart) {
  int h = LoadSound(Fixture("beep.wav").c_str(), 3, -1);
  PlaySoundHandle(h, kPlayOnce, 1);
  PlaySoundHandle(h, kPlayLoop, 0);
  StopSoundHandle(h);
  auto plays = TestCallsOf("PlaySoundHandle");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].handle, h);
  EXPECT_EQ(plays[0].playType, kPlayOnce);
  EXPECT_EQ(plays[0].restart, 1);
  EXPECT_EQ(plays[1].playType, kPlayLoop);
  EXPECT_EQ(plays[1].restart, 0);
  ASSERT_EQ(TestCallsOf("StopSoundHandle").size(), 1u);
  EXPECT_EQ(TestCallsOf("StopSoundHandle")[0].handle, h);
}

TEST_F(AudioTest, OncePlaysEndOnTheirOwnAndLoopsGoOn) {
  int once = LoadSound(Fixture("beep.wav").c_str(), 1, -1);
  int loop = LoadSound(Fixture("beep.mp3").c_str(), 1, -1);
  PlaySoundHandle(once, kPlayOnce, 1);
  PlaySoundHandle(loop, kPlayLoop, 1);
  EXPECT_EQ(Mix_Playing(-1), 2);
  // beep.wav lasts 0.2 s, beep.mp3 0.5 s: after the wait only the loop still plays.
  EXPECT_EQ(PlayingAfterWait(1), 1);
  // 0.6 s is longer than the 0.5 s piece, so a loop that failed to repeat would have ended by now.
  usleep(600000);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// Three buffers: three plays overlap; a fourth restarts the oldest with the restart flag and
// is dropped without it.
TEST_F(AudioTest, BuffersBoundOverlappingPlays) {
  int h = LoadSound(Fixture("beep.wav").c_str(), 3, -1);
  // All the plays here loop, so none ends by itself and the counter moves only when a buffer is
  // taken over.
  Mix_ChannelFinished(CountHalt);
  for (int i = 0; i < 3; i++) EXPECT_EQ(PlaySoundHandle(h, kPlayLoop, 0), 0);
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(haltedChannels, 0);

  PlaySoundHandle(h, kPlayLoop, 0);
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(haltedChannels, 0);

  PlaySoundHandle(h, kPlayLoop, 1);
  EXPECT_EQ(Mix_Playing(-1), 3);
  // The count of playing channels stays at 3 through both a dropped and a restarted play; the halt
  // is what tells them apart.
  EXPECT_EQ(haltedChannels, 1);
}

TEST_F(AudioTest, SingleBufferRestartReplacesThePlayingCopy) {
  int h = LoadSound(Fixture("beep.wav").c_str(), 1, -1);
  Mix_ChannelFinished(CountHalt);
  PlaySoundHandle(h, kPlayLoop, 1);
  PlaySoundHandle(h, kPlayLoop, 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(haltedChannels, 1);
}

TEST_F(AudioTest, StopEndsEveryPlayOfTheHandleOnly) {
  int a = LoadSound(Fixture("beep.wav").c_str(), 3, -1);
  int b = LoadSound(Fixture("beep.mp3").c_str(), 3, -1);
  for (int i = 0; i < 3; i++) PlaySoundHandle(a, kPlayLoop, 0);
  PlaySoundHandle(b, kPlayLoop, 0);
  EXPECT_EQ(Mix_Playing(-1), 4);
  // Halts the three channels of one handle and leaves the other handle's loop, so one is still
  // playing.
  EXPECT_EQ(StopSoundHandle(a), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // A stopped effect plays again from a free buffer.
  PlaySoundHandle(a, kPlayLoop, 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

// Many effects with all their buffers busy at once: the mixer must not run out of channels.
TEST_F(AudioTest, EveryBufferOfManyEffectsGetsAChannel) {
  int handles[30];
  for (int& h : handles) h = LoadSound(Fixture("beep.wav").c_str(), 3, -1);
  for (int h : handles)
    for (int i = 0; i < 3; i++) EXPECT_EQ(PlaySoundHandle(h, kPlayLoop, 0), 0);
  // 30 effects with 3 buffers need 90 channels at once, far above the 8 that SDL_mixer allocates
  // by default.
  EXPECT_EQ(Mix_Playing(-1), 90);
}

TEST_F(AudioTest, DeletedHandleStaysDeadWhenItsSlotIsReused) {
  int old = LoadSound(Fixture("beep.wav").c_str(), 1, -1);
  PlaySoundHandle(old, kPlayLoop, 1);
  EXPECT_EQ(DeleteSound(old), 0);
  // Deleting a playing sound has to silence its channel too.
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(TestLiveSoundCount(), 0);
  int fresh = LoadSound(Fixture("beep.wav").c_str(), 1, -1);
  // The new handle must differ even if it takes over the same slot; otherwise the old handle would
  // play or delete the new sound.
  EXPECT_NE(fresh, old);
  EXPECT_EQ(PlaySoundHandle(old, kPlayLoop, 1), -1);
  EXPECT_EQ(DeleteSound(old), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(PlaySoundHandle(fresh, kPlayLoop, 1), 0);
}

TEST_F(AudioTest, Mp3AndMidiMusicPlayAndANewPieceReplacesTheOld) {
  for (const char* name : {"beep.mp3", "tune.mid"}) {
    SCOPED_TRACE(name);
    // The second piece starts without a stop in between, so the replacement is the work of
    // PlayMusicFile.
    EXPECT_EQ(PlayMusicFile(Fixture(name).c_str(), kPlayLoop), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
  }
  // A null argument asks SDL_mixer for the type of the music now playing.
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);
  // The MIDI synthesiser needs its sound font: without one the piece "plays" in silence.
  outputPeak = 0;
  Mix_SetPostMix(MeasurePeak, nullptr);
  // Waits up to 2 seconds for a sample of 500 or more, since a synthesised piece may begin
  // quietly.
  for (int i = 0; i < 200 && outputPeak < 500; i++) usleep(10000);
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_GE(outputPeak, 500);
  EXPECT_EQ(StopMusicFile(), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  auto calls = TestCallsOf("PlayMusicFile");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].path, Fixture("tune.mid"));
  EXPECT_EQ(calls[1].playType, kPlayLoop);
  EXPECT_EQ(TestCallsOf("StopMusicFile").size(), 1u);
}

TEST_F(AudioTest, MusicOnceEndsAndLoopGoesOn) {
  PlayMusicFile(Fixture("beep.mp3").c_str(), kPlayOnce);
  for (int i = 0; i < 300 && Mix_PlayingMusic(); i++) usleep(10000);
  EXPECT_FALSE(Mix_PlayingMusic());
  PlayMusicFile(Fixture("beep.mp3").c_str(), kPlayLoop);
  // 0.8 s outlasts the 0.5 s file, so music still playing must have looped.
  usleep(800000);
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(AudioTest, UnplayablePieceIsSilenceAndALogLine) {
  PlayMusicFile(Fixture("beep.mp3").c_str(), kPlayLoop);
  for (const char* name : {"no-such-piece.mp3", "corrupt.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PlayMusicFile(Fixture(name).c_str(), kPlayLoop), -1);
    // The loop started above must be silent even though the new piece failed to load: the old
    // music does not play on in its place.
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_NE(Log().find(Fixture(name)), std::string::npos);
  }
  // Stopping succeeds although nothing is playing.
  EXPECT_EQ(StopMusicFile(), 0);
}

TEST_F(AudioTest, AfterEndKitSoundCallsDoNothing) {
  int h = LoadSound(Fixture("beep.wav").c_str(), 1, -1);
  PlayMusicFile(Fixture("beep.mp3").c_str(), kPlayLoop);
  // TearDown calls EndKit once more after this, so a second call must be harmless.
  EndKit();
  EXPECT_EQ(TestLiveSoundCount(), 0);
  EXPECT_EQ(LoadSound(Fixture("beep.wav").c_str(), 1, -1), -1);
  // The handle was valid before the shutdown, so it must be refused now rather than reach a freed
  // sound.
  EXPECT_EQ(PlaySoundHandle(h, kPlayOnce, 1), -1);
  EXPECT_EQ(StopSoundHandle(h), -1);
  EXPECT_EQ(DeleteSound(h), -1);
  EXPECT_EQ(PlayMusicFile(Fixture("beep.mp3").c_str(), kPlayOnce), -1);
  EXPECT_EQ(StopMusicFile(), -1);
}

}  // namespace
