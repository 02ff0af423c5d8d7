// Offline rendering of note data with fluidsynth and a General MIDI soundfont.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/song.h"

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Interleaved stereo float samples at 44.1 kHz. A looped song gives exactly its length, with
// the sound that rings on past the loop point (reverb, releases) added into its beginning,
// so the restart is seamless. Any other song runs on until its last sound has died away.
bool RenderSong(const Song& song, const std::string& soundFont, std::vector<float>* out);

// Sample index of a tick at the song's tempo.
long SampleOfTick(const Song& song, long tick);
