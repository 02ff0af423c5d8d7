// MP3 encoding with libmp3lame.
#pragma once

#include <string>
#include <vector>

// Encodes interleaved float samples (-1..1) as a CBR MP3 at 44.1 kHz. The file carries a
// LAME info frame with the encoder delay and padding, so gapless decoders (mpg123, which
// SDL_mixer uses) return exactly the samples given. A looped piece is encoded with its own
// end before its start and its start after its end, marked as delay and padding to skip, so
// that its first and last frames are coded in context and the loop point is seamless.
bool WriteMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int kbps, bool looped = false);
