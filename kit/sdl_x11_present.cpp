// X shared-memory frames for the real kit's window (see sdl_x11_present.h). SDL's own window
// surface does the same through X, but waits for a reply from the server after every frame;
// here the server reports each frame done with an event instead, and the kit waits only if a
// frame is still being read when the next one is ready to be written.
#include "kit/sdl_x11_present.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "kit/changed_rows.h"

namespace kit {

namespace {

Display* display = nullptr;
Window xwindow = 0;
GC gc = nullptr;
XImage* image = nullptr;
XShmSegmentInfo segment;
// The frame shown last is in the image whole once the first frame has gone up.
bool imageFilled = false;
// The server may still be reading the image for the request of this number.
bool putPending = false;
unsigned long putRequest = 0;

bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

void FreeImage() {
  if (image) {
    image->data = nullptr;  // the shared memory is not XDestroyImage's to free
    XDestroyImage(image);
    image = nullptr;
  }
  if (segment.shmaddr && segment.shmaddr != (char*)-1) shmdt(segment.shmaddr);
  segment = XShmSegmentInfo();
  segment.shmid = -1;
}

// Until the server has taken the last frame, the image must not be written. Its completion
// event usually came long ago (a frame takes 16 ms, reading it well under one); that event
// carries the request's number, which Xlib notes as it reads the event for SDL.
void WaitUntilTaken() {
  if (!putPending) return;
  if (LastKnownRequestProcessed(display) < putRequest) XEventsQueued(display, QueuedAfterReading);
  if (LastKnownRequestProcessed(display) < putRequest) XSync(display, False);
  putPending = false;
}

void Put(int first, int last) {
  putRequest = NextRequest(display);
  XShmPutImage(display, xwindow, gc, image, 0, first, 0, first, (unsigned)image->width, (unsigned)(last - first),
               True);
  XFlush(display);
  putPending = true;
}

}  // namespace

bool X11PresentStart(SDL_Window* window, int width, int height) {
  segment = XShmSegmentInfo();
  segment.shmid = -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  XWindowAttributes attributes;
  const char* refused = nullptr;
  if (!XShmQueryExtension(display))
    refused = "the X server offers no shared memory";
  else if (!XGetWindowAttributes(display, xwindow, &attributes))
    refused = "the window's attributes cannot be read";
  else if (attributes.depth != 24 || attributes.visual->red_mask != 0xff0000 ||
           attributes.visual->green_mask != 0xff00 || attributes.visual->blue_mask != 0xff)
    refused = "the window's pixels are not 8-bit red, green, blue";
  if (!refused) {
    image = XShmCreateImage(display, attributes.visual, (unsigned)attributes.depth, ZPixmap, nullptr, &segment,
                            (unsigned)width, (unsigned)height);
    if (!image || image->bits_per_pixel != 32 || image->byte_order != LSBFirst)
      refused = "the server's image is not 32-bit 0x00RRGGBB";
  }
  if (!refused) {
    segment.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height, IPC_CREAT | 0600);
    segment.shmaddr = segment.shmid >= 0 ? (char*)shmat(segment.shmid, nullptr, 0) : (char*)-1;
    if (segment.shmaddr == (char*)-1) refused = "no shared memory segment";
  }
  if (!refused) {
    image->data = segment.shmaddr;
    segment.readOnly = False;
    // A server on another machine takes the request and fails it: that error comes back here.
    XSync(display, False);
    attachFailed = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteAttachError);
    const bool sent = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!sent || attachFailed) refused = "the X server cannot attach shared memory";
  }
  // Marked for removal now, the segment goes once both sides let go, however the process ends.
  if (segment.shmid >= 0 && segment.shmaddr && segment.shmaddr != (char*)-1) shmctl(segment.shmid, IPC_RMID, nullptr);
  if (refused) {
    Log("Video: no shared-memory frames: %s", refused);
    FreeImage();
    display = nullptr;
    return false;
  }
  std::memset(image->data, 0, (size_t)image->bytes_per_line * (size_t)image->height);
  gc = XCreateGC(display, xwindow, 0, nullptr);
  imageFilled = false;
  putPending = false;
  return true;
}

bool X11PresentRunning() { return display != nullptr; }

void X11PresentShow(const Screen& screen) {
  if (!display) return;
  WaitUntilTaken();
  const int w = std::min(image->width, screen.width), h = std::min(image->height, screen.height);
  RowBand band = CopyChangedRows((uint8_t*)image->data, (size_t)image->bytes_per_line, screen.pixels.data(),
                                 screen.width, w, h);
  if (!imageFilled) band = RowBand{0, image->height};
  imageFilled = true;
  if (!band.Empty()) Put(band.first, band.last);
}

void X11PresentAgain() {
  if (!display || !imageFilled) return;
  Put(0, image->height);
}

void X11PresentStop() {
  if (!display) return;
  XShmDetach(display, &segment);
  XFreeGC(display, gc);
  XSync(display, False);
  gc = nullptr;
  FreeImage();
  display = nullptr;
  xwindow = 0;
  imageFilled = false;
  putPending = false;
}

}  // namespace kit
