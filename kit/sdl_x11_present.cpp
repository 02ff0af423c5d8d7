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

#include <cstring>

#include "kit/changed_rows.h"

namespace kit {

namespace {

// Two frames in shared memory: the kit's two screens draw straight into them (see
// X11PresentLend), so a frame goes up without a copy, and the one drawn next is never the one
// the server may still be reading.
struct Frame {
  XImage* image = nullptr;
  XShmSegmentInfo segment;
  bool attached = false;
  // The server may still be reading the image for the request of this number.
  bool putPending = false;
  unsigned long putRequest = 0;
};

Display* display = nullptr;
Window xwindow = 0;
GC gc = nullptr;
Frame frames[2];
// The frame whose pixels the window shows whole; -1 before the first.
int shown = -1;

bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

void FreeFrame(Frame& f) {
  if (f.attached) XShmDetach(display, &f.segment);
  if (f.image) {
    f.image->data = nullptr;  // the shared memory is not XDestroyImage's to free
    XDestroyImage(f.image);
  }
  if (f.segment.shmaddr && f.segment.shmaddr != (char*)-1) shmdt(f.segment.shmaddr);
  f = Frame();
  f.segment.shmid = -1;
}

// Why a frame of width x height could not be made, or nullptr.
const char* MakeFrame(Frame& f, Visual* visual, int depth, int width, int height) {
  f = Frame();
  f.segment.shmid = -1;
  f.image = XShmCreateImage(display, visual, (unsigned)depth, ZPixmap, nullptr, &f.segment, (unsigned)width,
                            (unsigned)height);
  // The screens draw into the image as it is: rows of exactly the screen's width.
  if (!f.image || f.image->bits_per_pixel != 32 || f.image->byte_order != LSBFirst ||
      f.image->bytes_per_line != width * 4)
    return "the server's image is not 32-bit 0x00RRGGBB";
  f.segment.shmid = shmget(IPC_PRIVATE, (size_t)f.image->bytes_per_line * (size_t)f.image->height, IPC_CREAT | 0600);
  f.segment.shmaddr = f.segment.shmid >= 0 ? (char*)shmat(f.segment.shmid, nullptr, 0) : (char*)-1;
  const char* refused = nullptr;
  if (f.segment.shmaddr == (char*)-1) {
    refused = "no shared memory segment";
  } else {
    f.image->data = f.segment.shmaddr;
    f.segment.readOnly = False;
    // A server on another machine takes the request and fails it: that error comes back here.
    XSync(display, False);
    attachFailed = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(NoteAttachError);
    const bool sent = XShmAttach(display, &f.segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!sent || attachFailed)
      refused = "the X server cannot attach shared memory";
    else
      f.attached = true;
  }
  // Marked for removal now, the segment goes once both sides let go, however the process ends.
  if (f.segment.shmid >= 0) shmctl(f.segment.shmid, IPC_RMID, nullptr);
  if (!refused) std::memset(f.image->data, 0, (size_t)f.image->bytes_per_line * (size_t)f.image->height);
  return refused;
}

// Until the server has taken a frame, its image must not be written. Its completion event
// usually came long ago (a frame takes 16 ms, reading it well under one); that event carries
// the request's number, which Xlib notes as it reads the event for SDL.
void WaitUntilTaken(Frame& f) {
  if (!f.putPending) return;
  if (LastKnownRequestProcessed(display) < f.putRequest) XEventsQueued(display, QueuedAfterReading);
  if (LastKnownRequestProcessed(display) < f.putRequest) XSync(display, False);
  f.putPending = false;
}

void Put(Frame& f, int first, int last) {
  f.putRequest = NextRequest(display);
  XShmPutImage(display, xwindow, gc, f.image, 0, first, 0, first, (unsigned)f.image->width, (unsigned)(last - first),
               True);
  XFlush(display);
  f.putPending = true;
}

int FrameOf(const Screen& screen) {
  for (int k = 0; k < 2; k++)
    if (frames[k].image && (const char*)screen.pixels.data() == frames[k].image->data) return k;
  return -1;
}

}  // namespace

bool X11PresentStart(SDL_Window* window, int width, int height) {
  for (Frame& f : frames) {
    f = Frame();
    f.segment.shmid = -1;
  }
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
  for (Frame& f : frames)
    if (!refused) refused = MakeFrame(f, attributes.visual, attributes.depth, width, height);
  if (refused) {
    Log("Video: no shared-memory frames: %s", refused);
    for (Frame& f : frames) FreeFrame(f);
    display = nullptr;
    return false;
  }
  gc = XCreateGC(display, xwindow, 0, nullptr);
  shown = -1;
  return true;
}

bool X11PresentRunning() { return display != nullptr; }

int X11PresentCompletionType() { return display ? XShmGetEventBase(display) + ShmCompletion : -1; }

void X11PresentLend(Screen& visible, Screen& back) {
  if (!display) return;
  const int w = frames[0].image->width, h = frames[0].image->height;
  if (visible.width != w || visible.height != h || back.width != w || back.height != h) return;
  LendScreenMemory((uint32_t*)frames[0].image->data, (uint32_t*)frames[1].image->data);
}

void X11PresentShow(const Screen& screen) {
  if (!display) return;
  // The screens always draw into the frames: StartKit makes both at the one screen size.
  const int k = FrameOf(screen);
  if (k < 0) return;
  const int w = frames[0].image->width, h = frames[0].image->height;
  RowBand band{0, h};
  if (shown == 1 - k) {
    // The window shows the other frame: only the rows where the two differ go up. Frames made
    // by the same draws from a clearing are alike without looking.
    const Screen& other = OtherScreen(screen);
    if (FrameOf(other) == 1 - k && !screen.clearPending && !other.clearPending && screen.ops.SameAs(other.ops))
      band = RowBand{0, 0};
    else
      band = ChangedRows((const uint32_t*)frames[1 - k].image->data, (const uint32_t*)frames[k].image->data, w, h);
  }
  // Else the frame shown was drawn on again (or nothing is shown yet): all of it goes up.
  shown = k;
  if (!band.Empty()) Put(frames[k], band.first, band.last);
}

void X11PresentReadyToDraw(const Screen& screen) {
  if (!display) return;
  const int k = FrameOf(screen);
  if (k >= 0) WaitUntilTaken(frames[k]);
}

void X11PresentAgain() {
  if (!display || shown < 0) return;
  Put(frames[shown], 0, frames[shown].image->height);
}

void X11PresentStop() {
  if (!display) return;
  // The screens keep their pixels in memory of their own from here on.
  ReclaimScreenMemory();
  XFreeGC(display, gc);
  for (Frame& f : frames) FreeFrame(f);
  XSync(display, False);
  gc = nullptr;
  display = nullptr;
  xwindow = 0;
  shown = -1;
}

}  // namespace kit
