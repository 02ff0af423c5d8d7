// The real kit's window on an X server: frames go through X's shared memory without waiting
// for the server after each one.
#pragma once

#include <SDL2/SDL_video.h>

#include "kit/internal.h"

namespace kit {

// Sets the window up for frames of width x height through shared memory. False (and nothing
// kept) where the window is not on X, the server offers no shared memory (a remote display)
// or the window's pixels are not 32-bit 0x00RRGGBB; the caller then takes another way.
bool X11PresentStart(SDL_Window* window, int width, int height);
bool X11PresentRunning();

// Lends the two screens the shared frames to draw into, where their size is the frames'.
void X11PresentLend(Screen& visible, Screen& back);

// Puts a screen lent a frame on the window: the rows that changed since the frame shown last,
// nothing for a frame like it.
void X11PresentShow(const Screen& screen);

// Waits, if need be, until the server has read what it was last sent of the screen's frame,
// so that the screen can be drawn on.
void X11PresentReadyToDraw(const Screen& screen);

// Puts the whole frame shown last up again (after an expose).
void X11PresentAgain();

// The type of the event that tells a frame was taken; -1 when the frames are not running.
int X11PresentCompletionType();

// Frees the shared memory and the rest; the window itself stays for SDL to close.
void X11PresentStop();

}  // namespace kit
