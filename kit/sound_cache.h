// Decoded sounds kept across loads of the same unchanged file (same path, size and
// modification time), while the mixer stays open.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace kit {

// A chunk of the file's samples, decoded or made over the samples kept from an earlier load;
// nullptr, with the reason in Mix_GetError, when the file cannot be opened or decoded.
// Mix_FreeChunk frees it as any other.
Mix_Chunk* LoadSoundChunk(const char* path);

// Frees the kept samples; called with the mixer about to close, when no chunk made from
// them is left.
void FreeSoundCache();

}  // namespace kit
