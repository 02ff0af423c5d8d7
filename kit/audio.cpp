// Sound effects and music on SDL2_mixer, shared by both kits (the headless kit opens the
// mixer on SDL's dummy driver, so files are decoded for real there too).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "kit/audio_device.h"
#include "kit/internal.h"
#include "kit/sound_cache.h"
#include "kit/kit.h"
#include "kit/sound_check.h"

namespace kit {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
// With no device nobody hears the mix, so it is made in larger pieces: a quarter of the
// audio thread's wake-ups.
constexpr int kSilentChunkSamples = 4096;
// SDL_mixer's default of 8 channels would drop effects; the game has 7 effects of 3 buffers
// each, plus headroom. More are added when every channel is busy.
constexpr int kStartChannels = 64;
constexpr int kMaxChannels = 512;
constexpr int kMaxBuffers = 16;
constexpr int kMaxSounds = 4096;
constexpr int kIndexBits = 12;  // kMaxSounds == 1 << kIndexBits

const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};

// One play of an effect, on a mixer channel; the serial tells whether the channel still
// carries this play or has been taken by another since.
struct Play {
  int channel = -1;
  uint32_t serial = 0;
};

struct Sound {
  Mix_Chunk* chunk = nullptr;
  int buffers = 1;
  int generation = 0;
  Play plays[kMaxBuffers];
};

bool audioOpen = false;
// The mixer runs on the silent driver because this machine has no sound device.
bool silentOutput = false;
int channelCount = 0;
std::vector<uint32_t> channelSerial;  // serial of the play each channel last started
uint32_t nextSerial = 1;
std::vector<Sound> sounds;  // slot per handle index; grows up to kMaxSounds
Mix_Music* music = nullptr;

int MakeHandle(int index, int generation) { return (generation << kIndexBits) | index; }

Sound* FindSound(int handle) {
  if (handle < 0) return nullptr;
  int index = handle & (kMaxSounds - 1);
  int generation = handle >> kIndexBits;
  if (index >= (int)sounds.size()) return nullptr;
  Sound& s = sounds[index];
  if (!s.chunk || s.generation != generation) return nullptr;
  return &s;
}

bool PlayAlive(const Play& p) {
  return p.channel >= 0 && p.channel < channelCount && channelSerial[p.channel] == p.serial &&
         Mix_Playing(p.channel);
}

void SetChannelCount(int count) {
  channelCount = Mix_AllocateChannels(count);
  channelSerial.resize(channelCount, 0);
}

// Starts the chunk on the given channel (-1: any free one, adding channels when all are busy).
int StartChannel(int channel, Mix_Chunk* chunk, int loops) {
  int got = Mix_PlayChannel(channel, chunk, loops);
  while (got < 0 && channel < 0 && channelCount < kMaxChannels) {
    const int before = channelCount;
    SetChannelCount(before > 0 ? before * 2 : 8);
    if (channelCount <= before) break;  // the mixer would not grow: give up on this play
    got = Mix_PlayChannel(-1, chunk, loops);
  }
  return got;
}

void HaltPlays(Sound& s) {
  for (Play& p : s.plays) {
    if (PlayAlive(p)) Mix_HaltChannel(p.channel);
    p = Play();
  }
}

void FreeMusic() {
  if (!music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  music = nullptr;
}

bool OpenMixer(int chunkSamples) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log("Audio: cannot start SDL audio: %s", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, chunkSamples) != 0) {
    Log("Audio: cannot open the mixer on driver %s: %s",
        SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "(none)", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool OpenAudio() {
  if (audioOpen) return true;
  for (const char* font : kSoundFonts) {
    if (access(font, R_OK) == 0) {
      Mix_SetSoundFonts(font);
      break;
    }
  }
  bool silent = false;
  if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && SoundSurelyMissing()) {
    // Straight to the silent driver: a real one would start only to find no device.
    Log("Audio: no sound server and no sound card; the game runs silent");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    silent = true;
  }
  if (!silent && !OpenMixer(kChunkSamples)) {
    // No sound card (or no sound server): run silent on the dummy driver, which still
    // decodes, so every handle and play behaves as with sound.
    Log("Audio: no audio device; the game runs silent");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    silent = true;
  }
  if (silent && !OpenMixer(kSilentChunkSamples)) {
    Log("Audio: the mixer cannot be opened at all; sounds will not load");
    return false;
  }
  int wanted = MIX_INIT_MP3 | MIX_INIT_MID;
  int have = Mix_Init(wanted);
  if ((have & wanted) != wanted) Log("Audio: some decoders are missing: %s", Mix_GetError());
  SetChannelCount(kStartChannels);
  // Unheard, effects still play and end on time, but at no volume the mixer skips adding them.
  if (silent) Mix_MasterVolume(0);
  audioOpen = true;
  silentOutput = silent;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Log("Audio: driver %s%s, %d Hz, %d channels out, %d mixer channels, sound font %s",
      SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "(none)", silent ? " (silent)" : "",
      freq, channels, channelCount, Mix_GetSoundFonts() ? Mix_GetSoundFonts() : "(none)");
  return true;
}

void CloseAudio() {
  if (!audioOpen) return;
  FreeMusic();
  Mix_HaltChannel(-1);
  for (Sound& s : sounds) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
  }
  sounds.clear();
  FreeSoundCache();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channelSerial.clear();
  channelCount = 0;
  audioOpen = false;
  silentOutput = false;
}

int LiveSoundCount() {
  int n = 0;
  for (const Sound& s : sounds) n += s.chunk != nullptr;
  return n;
}

}  // namespace kit

using namespace kit;

namespace {

int LoadSoundFile(const char* path, int bufferCount) {
  if (!Running()) return -1;
  if (!audioOpen) {
    Log("LoadSound %s: no mixer", path);
    return -1;
  }
  char resolved[4096];
  if (ResolveGamePath(path, resolved, sizeof resolved) != 0) {
    Log("LoadSound %s: path too long", path);
    return -1;
  }
  int index = -1;
  for (int i = 0; i < (int)sounds.size(); i++) {
    if (!sounds[i].chunk) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    if ((int)sounds.size() >= kMaxSounds) {
      Log("LoadSound %s: too many sounds loaded (%d)", path, kMaxSounds);
      return -1;
    }
    index = (int)sounds.size();
    sounds.emplace_back();
  }
  // The decoders play a cut file as far as it goes without a word, so the file says it here.
  const SoundProblem problem = FindSoundFileProblem(resolved, false);
  // The mixer would decode whatever it can read, a MIDI file too, rendered whole for as long
  // as it claims to play; an effect is a WAV or an MP3 file.
  if (problem.read && problem.format != SoundFormat::kWav && problem.format != SoundFormat::kMp3) {
    Log("LoadSound %s: not a WAV or MP3 file", path);
    return -1;
  }
  if (!problem.what.empty())
    Log("LoadSound %s: damaged: %s%s", path, problem.what.c_str(), problem.unplayable ? "; not loaded" : "");
  if (problem.unplayable) return -1;
  // Decoded whole, or the samples of the same unchanged file kept from an earlier load.
  Mix_Chunk* chunk = LoadSoundChunk(resolved);
  if (!chunk) {
    Log("LoadSound %s: %s", path, Mix_GetError());
    return -1;
  }
  Sound& s = sounds[index];
  s.chunk = chunk;
  s.buffers = bufferCount < 1 ? 1 : bufferCount > kMaxBuffers ? kMaxBuffers : bufferCount;
  s.generation = s.generation % ((1 << (30 - kIndexBits)) - 1) + 1;  // never 0, stays positive
  for (Play& p : s.plays) p = Play();
  return MakeHandle(index, s.generation);
}

}  // namespace

int LoadSound(const char* path, int bufferCount, int reserved) {
  if (!path) path = "";
  NotifyLoad(path);
  int handle = -1;
  try {
    handle = LoadSoundFile(path, bufferCount);
  } catch (const std::bad_alloc&) {
    Log("LoadSound %s: out of memory", path);
  }
  RecordCall("LoadSound", path, handle, 0, 0);
  return handle;
}

int PlaySoundHandle(int sound, int playType, int restart) {
  RecordCall("PlaySoundHandle", "", sound, playType, restart);
  if (!Running()) return -1;
  Sound* s = FindSound(sound);
  if (!s) return -1;
  int loops = playType == kPlayLoop ? -1 : 0;

  // A free buffer takes the play; with all busy, restart brings back the oldest play.
  Play* freeBuffer = nullptr;
  Play* oldest = nullptr;
  for (int i = 0; i < s->buffers; i++) {
    Play& p = s->plays[i];
    if (!PlayAlive(p)) {
      if (!freeBuffer) freeBuffer = &p;
    } else if (!oldest || p.serial < oldest->serial) {
      oldest = &p;
    }
  }
  Play* target = freeBuffer;
  int channel = -1;
  if (!target) {
    if (!restart) return 0;  // every buffer busy: the plays go on
    target = oldest;
    channel = oldest->channel;
    Mix_HaltChannel(channel);
  }
  int got = StartChannel(channel, s->chunk, loops);
  if (got < 0) {
    Log("PlaySoundHandle %d: %s", sound, Mix_GetError());
    *target = Play();
    return -1;
  }
  target->channel = got;
  target->serial = nextSerial++;
  channelSerial[got] = target->serial;
  return 0;
}

int StopSoundHandle(int sound) {
  RecordCall("StopSoundHandle", "", sound, 0, 0);
  if (!Running()) return -1;
  Sound* s = FindSound(sound);
  if (!s) return -1;
  HaltPlays(*s);
  return 0;
}

int DeleteSound(int sound) {
  RecordCall("DeleteSound", "", sound, 0, 0);
  if (!Running()) return -1;
  Sound* s = FindSound(sound);
  if (!s) return -1;
  HaltPlays(*s);
  Mix_FreeChunk(s->chunk);
  s->chunk = nullptr;
  return 0;
}

int PlayMusicFile(const char* path, int playType) {
  RecordCall("PlayMusicFile", path ? path : "", -1, playType, 0);
  if (!Running() || !path) return -1;
  if (!audioOpen) return -1;
  // The new piece replaces the old one even when it cannot be played: silence, not the old tune.
  FreeMusic();
  char resolved[4096];
  if (ResolveGamePath(path, resolved, sizeof resolved) != 0) {
    Log("PlayMusicFile %s: path too long", path);
    return -1;
  }
  const SoundProblem problem = FindSoundFileProblem(resolved, true);
  if (!problem.what.empty()) {
    // A damaged MIDI file plays nothing, and looped it would keep the mixer restarting it
    // for ever; a cut MP3 plays as far as it goes.
    const bool refused = problem.midi || problem.unplayable;
    Log("PlayMusicFile %s: damaged: %s%s", path, problem.what.c_str(), refused ? "; not played" : "");
    if (refused) return -1;
  }
  music = Mix_LoadMUS(resolved);
  if (!music) {
    Log("PlayMusicFile %s: %s", path, Mix_GetError());
    return -1;
  }
  if (Mix_PlayMusic(music, playType == kPlayLoop ? -1 : 0) != 0) {
    Log("PlayMusicFile %s: cannot play: %s", path, Mix_GetError());
    FreeMusic();
    return -1;
  }
  // Unheard, the piece need not be decoded all the time: it is loaded, checked and started as
  // with sound, then held.
  if (silentOutput) Mix_PauseMusic();
  return 0;
}

int StopMusicFile() {
  RecordCall("StopMusicFile", "", -1, 0, 0);
  if (!Running()) return -1;
  FreeMusic();
  return 0;
}
