// Sound loading on any bytes, as LoadSound takes a file: the damage check, then, for a WAV or
// MP3 file, the mixer's whole decoding; and the music player's opening of the same bytes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "kit/internal.h"
#include "kit/sound_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterFuzzWorkDir();
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (!kit::OpenAudio()) Fail("the mixer does not open");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TrimLog();
  const kit::SoundProblem problem = kit::FindSoundProblem(data, size);
  if (problem.what.size() > 200) Fail("an overlong problem text");
  const bool effect = problem.format == kit::SoundFormat::kWav || problem.format == kit::SoundFormat::kMp3;
  if (effect && !problem.unplayable) {
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, (int)size), 1)) Mix_FreeChunk(chunk);
  }
  if (!((problem.midi || problem.unplayable) && !problem.what.empty())) {
    if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data, (int)size), 1)) Mix_FreeMusic(music);
  }
  return 0;
}
