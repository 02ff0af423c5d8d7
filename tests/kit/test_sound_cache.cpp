// Sounds kept across loads: chunks of the same unchanged file share its decoded samples, a
// changed file is decoded again, and a handle outlives the others of its file.
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "kit/sound_cache.h"
#include "tests/kit/kit_fixture.h"

namespace {

// A mono 16-bit WAV of n samples, all of one value.
void WriteWav(const std::string& path, int n, int16_t value) {
  std::string data;
  for (int i = 0; i < n; i++) data.append(reinterpret_cast<const char*>(&value), 2);
  const auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  const std::string wav = "RIFF" + u32(36 + (uint32_t)data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                          u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32((uint32_t)data.size()) + data;
  WriteFileText(path, wav);
}

void Age(const std::string& path, int hoursAgo) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= hoursAgo * 3600;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class SoundCacheTest : public KitTest {};

TEST_F(SoundCacheTest, ChunksOfAnUnchangedFileShareItsSamples) {
  WriteWav("s.wav", 2000, 1000);
  Age("s.wav", 2);
  Mix_Chunk* a = kit::LoadSoundChunk("s.wav");
  Mix_Chunk* b = kit::LoadSoundChunk("s.wav");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->abuf, b->abuf);
  EXPECT_EQ(a->alen, b->alen);
  Mix_FreeChunk(a);
  Mix_FreeChunk(b);

  // The file changed: new samples (twice as many), while a chunk of the old ones lives on.
  Mix_Chunk* old = kit::LoadSoundChunk("s.wav");
  WriteWav("s.wav", 4000, -1000);
  Age("s.wav", 1);
  Mix_Chunk* changed = kit::LoadSoundChunk("s.wav");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->alen, 2 * old->alen);
  EXPECT_NE(changed->abuf, old->abuf);
  // The old chunk still has its own samples (a constant 1000 through the mixer's resampling).
  int16_t middle;
  std::memcpy(&middle, old->abuf + (old->alen / 4) * 2, 2);
  EXPECT_NEAR(middle, 1000, 2);
  Mix_FreeChunk(old);
  Mix_FreeChunk(changed);
}

TEST_F(SoundCacheTest, AFreshFileIsDecodedEveryTime) {
  WriteWav("fresh.wav", 100, 5);
  Mix_Chunk* a = kit::LoadSoundChunk("fresh.wav");
  Mix_Chunk* b = kit::LoadSoundChunk("fresh.wav");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->abuf, b->abuf);
  Mix_FreeChunk(a);
  Mix_FreeChunk(b);
  EXPECT_EQ(kit::LoadSoundChunk("missing.wav"), nullptr);
}

// Through the kit's own calls: deleting one handle of a kept sound leaves the other playing,
// and the log names a file that cannot be loaded as before.
TEST_F(SoundCacheTest, AHandleOutlivesTheOthersOfItsFile) {
  WriteWav("t.wav", 22050, 3000);
  Age("t.wav", 2);
  const int first = LoadSound("t.wav", 3, -1);
  const int second = LoadSound("t.wav", 3, -1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_EQ(PlaySoundHandle(first, kPlayOnce, 1), 0);
  ASSERT_EQ(DeleteSound(first), 0);
  EXPECT_EQ(PlaySoundHandle(second, kPlayOnce, 1), 0);
  EXPECT_EQ(TestLiveSoundCount(), 1);
  EXPECT_EQ(LoadSound("none.wav", 3, -1), -1);
  EXPECT_NE(LogText().find("LoadSound none.wav: "), std::string::npos) << LogText();
}

}  // namespace
