// Damage that a sound or music file shows by itself: a WAV, MP3 or MIDI file that holds less
// than its own headers promise, or a file that is none of them where the game expects one.
// The decoders take such files without a word, playing as far as they go or nothing at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

// What a file shows of its damage: what is wrong ("" when nothing shows, also for formats
// this does not know), and whether it is a MIDI file, which then plays nothing at all.
struct SoundProblem {
  std::string what;
  bool midi = false;
};
SoundProblem FindSoundProblem(const uint8_t* data, size_t size);

// The same for a file on disk (nothing when it cannot be read: the decoder says why then).
// A file named *.mid must be a MIDI file: the mixer would take any bytes under that name and
// play nothing.
SoundProblem FindSoundFileProblem(const char* path);

}  // namespace kit
