// Between the SDL kit's own files.
#pragma once

namespace kit {

// Whether SDL's video driver shows windows to anyone. Without a display SDL falls back to its
// offscreen driver; that (or dummy) only counts when asked for by name (SDL_VIDEODRIVER).
bool PlatformHasDisplay();

}  // namespace kit
