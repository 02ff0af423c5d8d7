// Between the SDL kit's own files.
#pragma once

#include <SDL2/SDL_events.h>

namespace kit {

// Whether SDL's video driver shows windows to anyone. Without a display SDL falls back to its
// offscreen driver; that (or dummy) only counts when asked for by name (SDL_VIDEODRIVER).
bool PlatformHasDisplay();

// The question box was told to quit (SIGTERM, SIGINT or the session ending, not its window's
// close button): StartKit then refuses to start, so the program ends instead of opening.
void PlatformQuitBeforeStart();

// SDL's video, started once for the question box and the game's window (the box leaves it up
// for the window); false when it cannot start. Stop ends it.
bool PlatformStartVideo();
void PlatformStopVideo();

// Waits for the next event by looking every few milliseconds. SDL's own wait wakes itself with
// an event sent through a second X connection to the window it waits on; when that window is
// closed just then (the question box, once answered), the send reaches the X server after the
// window is gone, and Xlib's default answer to the server's error is to end the program.
void PlatformWaitEvent(SDL_Event* e);

}  // namespace kit
