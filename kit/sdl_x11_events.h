// Whether the window's X connection has anything for SDL's event pump, which is costly to run
// for nothing every frame.
#pragma once

#include <SDL2/SDL_video.h>

namespace kit {

// Follows the X connection of the window; without one (another video driver) there is
// nothing to tell and X11EventsWaiting always says yes.
void X11EventsStart(SDL_Window* window);
void X11EventsStop();

// Reads what the server has sent: true when there are events for SDL, the frames' own
// completion events taken out first.
bool X11EventsWaiting();

}  // namespace kit
