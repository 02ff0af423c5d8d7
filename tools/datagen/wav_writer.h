// Plain PCM WAV files (16-bit, little-endian), the format of the game's sound effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes interleaved 16-bit samples as a canonical 44-byte-header RIFF/WAVE file.
bool WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int channels,
                int sampleRate);
