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
enum class SoundFormat { kUnknown, kWav, kMp3, kMidi };

struct SoundProblem {
  std::string what;
  bool midi = false;
  // The file cannot be played at all (a WAV of no or too many channels, or of no rate): the
  // decoders would divide by its numbers.
  bool unplayable = false;
  // What the file's first bytes say it is; kUnknown also for a file that could not be read.
  SoundFormat format = SoundFormat::kUnknown;
  bool read = false;
};
SoundProblem FindSoundProblem(const uint8_t* data, size_t size);

// The same for a file on disk (nothing when it cannot be read: the decoder says why then).
// For music, a file named *.mid must be a MIDI file: the player would take any bytes under
// that name and play nothing.
SoundProblem FindSoundFileProblem(const char* path, bool music);

}  // namespace kit
