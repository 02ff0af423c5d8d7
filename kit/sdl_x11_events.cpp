#include "kit/sdl_x11_events.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace kit {

namespace {

Display* display = nullptr;

}  // namespace

void X11EventsStart(SDL_Window* window) {
  display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
}

void X11EventsStop() { display = nullptr; }

bool X11EventsWaiting() {
  if (!display) return true;
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd p = {ConnectionNumber(display), POLLIN, 0};
  return poll(&p, 1, 0) != 0;  // an error too: the pump finds out what it is
}

}  // namespace kit
