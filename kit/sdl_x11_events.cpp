// Telling SDL's event pump when the X server has sent it something (see sdl_x11_events.h).
#include "kit/sdl_x11_events.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "kit/sdl_x11_present.h"

namespace kit {

namespace {

Display* display = nullptr;
// The event that tells a shared-memory frame was taken (-1 for none). It comes every frame and
// is only for the frames' own book-keeping, so it is taken here rather than waking SDL's pump.
int completionType = -1;

}  // namespace

void X11EventsStart(SDL_Window* window) {
  display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
  completionType = X11PresentCompletionType();
}

void X11EventsStop() {
  display = nullptr;
  completionType = -1;
}

bool X11EventsWaiting() {
  if (!display) return true;
  // Reads what the server has sent, without waiting; Xlib notes from each event the last
  // request the server has done, which is all a completion event is for.
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  XEvent event;
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XPeekEvent(display, &event);
    if (event.type != completionType) return true;
    XNextEvent(display, &event);
  }
  return false;
}

}  // namespace kit
