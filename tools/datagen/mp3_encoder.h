// MP3 encoding with libmp3lame.
#pragma once

#include <string>
#include <vector>

// Encodes interleaved float samples (-1..1) as a CBR MP3 at 44.1 kHz. The file carries a
// LAME info frame with the encoder delay and padding, so gapless decoders (mpg123, which
// SDL_mixer uses) return exactly the samples given, and loops restart without a gap.
bool WriteMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int kbps);
