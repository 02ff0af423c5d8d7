// Standard MIDI files (format 1) from note data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/song.h"

// The whole file: a tempo track, then one track per Track of the song.
std::vector<uint8_t> MidiFileBytes(const Song& song);
bool WriteMidiFile(const std::string& path, const Song& song);
