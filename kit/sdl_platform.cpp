// The real kit's platform part on SDL2: the window, presenting and pacing, the keyboard, the
// single-copy lock and the tick count.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "kit/changed_rows.h"
#include "kit/image_warmup.h"
#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/sdl_platform.h"
#include "kit/sdl_x11_events.h"
#include "kit/sdl_x11_present.h"

namespace kit {

namespace {

constexpr int64_t kNanosPerSecond = 1000000000;
constexpr int kFramesPerSecond = 60;
// The kernel may wake a sleeper this much late; small, so a frame's sleep ends on time.
constexpr unsigned long kTimerSlackNanos = 10000;
// The visible screen is shown at most this often while the game draws on it directly.
constexpr int64_t kShowIntervalNanos = 8000000;
// Connecting to the X server: tries, and the pause between two.
constexpr int kX11Attempts = 5;
constexpr Uint32 kX11RetryMillis = 100;
// Waiting for an event, it is looked for this often.
constexpr Uint32 kWaitPollMillis = 5;
// During a load, events are pumped at most this often.
constexpr int64_t kLoadPumpNanos = 50000000;
// A pass looks for events twice, a moment apart; the X server is asked again only after this
// long, so the second look takes what the first left queued.
constexpr int64_t kEventPumpNanos = 1000000;
// With nothing from the X server SDL's pump is left out, but still runs this often: it also
// turns signals into quit events and applies the focus changes it holds back.
constexpr int64_t kQuietPumpNanos = 250000000;

SDL_Window* window = nullptr;
// Only a full screen, which scales, has a renderer and a texture; a window is drawn 1:1 into
// its own surface.
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int lockFd = -1;
bool videoStarted = false;
bool windowClosed = false;
bool quitBeforeStart = false;
bool focusLost = false;

// Keys: down as the events tell, plus keys that went down since the last presented frame, so
// that a press released again before the game looked still counts for one pass.
bool keyDown[SDL_NUM_SCANCODES];
bool keyPressedThisFrame[SDL_NUM_SCANCODES];
// A press that comes after the pass's first look at the events (the game tests Esc only then)
// also counts for the next pass, so a press and release that both come late are not lost.
bool keyPressedLate[SDL_NUM_SCANCODES];
bool firstLookDone = false;

// Pacing: frame n of the current schedule is due at scheduleStart + n / 60 s.
bool scheduleRunning = false;
int64_t scheduleStart = 0;
int64_t scheduleFrame = 0;

int64_t lastShow = 0;
int64_t framesPresented = 0;
int64_t firstPresent = 0;
bool showPending = false;
int64_t lastLoadPump = 0;
int64_t lastEventPump = 0;
int64_t lastEventLook = 0;
// Set as soon as an expose is queued, also while a load only pumps events without reading them.
std::atomic<bool> exposed{false};
// The window surface that was last filled whole; until a surface is, every show fills it whole.
SDL_Surface* shownSurface = nullptr;
// Set when the window changes size: SDL then makes a new surface, perhaps at the old address.
std::atomic<bool> surfaceRenewed{false};

int64_t NowNanos() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * kNanosPerSecond + ts.tv_nsec;
}

void SleepUntil(int64_t deadline) {
  timespec ts;
  ts.tv_sec = (time_t)(deadline / kNanosPerSecond);
  ts.tv_nsec = (long)(deadline % kNanosPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

// Waits for the next frame's turn on the monotonic clock. A frame that comes late starts a
// new schedule, so the game slows down instead of catching up in a burst.
void PaceFrame() {
  int64_t now = NowNanos();
  if (scheduleRunning) {
    scheduleFrame++;
    int64_t due = scheduleStart + scheduleFrame * kNanosPerSecond / kFramesPerSecond;
    if (now < due) {
      SleepUntil(due);
      return;
    }
  }
  scheduleRunning = true;
  scheduleStart = now;
  scheduleFrame = 0;
}

// Copies a screen into the window's own surface at its top-left (black beside it, should the
// surface be larger than the screen).
void UploadToSurface(SDL_Surface* surface, const Screen& screen) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const int w = std::min(surface->w, screen.width), h = std::min(surface->h, screen.height);
  if (w < surface->w || h < surface->h) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, screen.pixels.data(), screen.width * (int)sizeof(uint32_t),
                    surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Where the surface has the screen's own pixel format, it holds exactly the screen shown last:
// only the rows that differ from it are copied. False where the whole surface has to be
// filled: a new surface, or one of another format.
bool UploadChangedRows(SDL_Surface* surface, const Screen& screen, RowBand* band) {
  if (surfaceRenewed.exchange(false) || surface != shownSurface ||
      surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface))
    return false;
  *band = CopyChangedRows((uint8_t*)surface->pixels, (size_t)surface->pitch, screen.pixels.data(), screen.width,
                          std::min(surface->w, screen.width), std::min(surface->h, screen.height));
  return true;
}

// Puts a screen into the window's surface and on the window: only the rows that changed go
// to the X server, nothing at all for a frame like the last one.
void ShowInSurface(const Screen& screen) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  RowBand band;
  if (UploadChangedRows(surface, screen, &band)) {
    if (band.Empty()) return;
    SDL_Rect rows = {0, band.first, std::min(surface->w, screen.width), band.last - band.first};
    SDL_UpdateWindowSurfaceRects(window, &rows, 1);
    return;
  }
  UploadToSurface(surface, screen);
  SDL_UpdateWindowSurface(window);
  shownSurface = surface;
}

// Puts a screen on the window: a window sends it through X's shared memory or copies it into
// its surface; a full screen uploads it into the streaming texture, scaled by the renderer's
// logical size (whole factors, letterboxed).
void ShowScreen(const Screen& screen) {
  if (!window || screen.pixels.empty()) return;
  if (!renderer) {
    if (X11PresentRunning())
      X11PresentShow(screen);
    else
      ShowInSurface(screen);
    lastShow = NowNanos();
    showPending = false;
    return;
  }
  if (!texture) return;
  SDL_UpdateTexture(texture, nullptr, screen.pixels.data(), screen.width * (int)sizeof(uint32_t));
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  lastShow = NowNanos();
  showPending = false;
}

// The shared image, surface or texture already holds the last screen shown; puts it up again
// (after an expose).
void ShowAgain() {
  if (window && !renderer) {
    if (X11PresentRunning())
      X11PresentAgain();
    else
      SDL_UpdateWindowSurface(window);
    return;
  }
  if (!renderer || !texture) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

void HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      windowClosed = true;
      break;
    case SDL_WINDOWEVENT:
      // What is still queued from the question box's window is not about the game's.
      if (!window || e.window.windowID != SDL_GetWindowID(window)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          windowClosed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost = false;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          exposed = false;
          ShowAgain();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode < SDL_NUM_SCANCODES) {
        keyDown[e.key.keysym.scancode] = true;
        if (!e.key.repeat) {
          keyPressedThisFrame[e.key.keysym.scancode] = true;
          if (firstLookDone) keyPressedLate[e.key.keysym.scancode] = true;
        }
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode < SDL_NUM_SCANCODES) keyDown[e.key.keysym.scancode] = false;
      break;
    default:
      break;
  }
}

int WatchExposes(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 0;
  if (e->window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
  if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surfaceRenewed = true;
  return 0;
}

void ReleaseAllKeys() {
  std::memset(keyDown, 0, sizeof keyDown);
  std::memset(keyPressedThisFrame, 0, sizeof keyPressedThisFrame);
  std::memset(keyPressedLate, 0, sizeof keyPressedLate);
}

std::string LockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
    return std::string(runtime) + "/vorlenix.lock";
  return "/tmp/vorlenix-" + std::to_string((unsigned long)getuid()) + ".lock";
}

// One copy per user: an exclusive flock held for the kit's lifetime (the kernel drops it when
// the process dies, so a crash leaves no stale lock).
bool TakeLock() {
  std::string path = LockPath();
  lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) {
    Log("StartKit: cannot open the lock %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      Log("StartKit: another copy of the game is already running (lock %s)", path.c_str());
    else
      Log("StartKit: cannot take the lock %s: %s", path.c_str(), std::strerror(errno));
    close(lockFd);
    lockFd = -1;
    return false;
  }
  return true;
}

void ReleaseLock() {
  if (lockFd < 0) return;
  flock(lockFd, LOCK_UN);
  close(lockFd);
  lockFd = -1;
}

void CloseWindow() {
  if (videoStarted) SDL_DelEventWatch(WatchExposes, nullptr);
  X11EventsStop();
  X11PresentStop();
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  shownSurface = nullptr;
  PlatformStopVideo();
}

// Whether the renderer just made draws through an OpenGL that rasterises on the CPU.
bool RunsOnSoftwareGl() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  GetString getString = (GetString)SDL_GL_GetProcAddress("glGetString");
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  const char* text = (const char*)name;
  Log("Video: OpenGL renderer %s", text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "swrast"}) {
    if (std::strstr(text, soft)) return true;
  }
  return false;
}

// A full screen scales the 640x480 screen to the desktop: a renderer does that, accelerated
// where it can be.
bool MakeRenderer(const Settings& s, bool wantVsync) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, wantVsync ? "1" : "0");
  if (wantVsync) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log("StartKit: cannot make a renderer: %s", SDL_GetError());
    return false;
  }
  if (RunsOnSoftwareGl()) {
    // A software rasteriser (llvmpipe under Xvfb or in a virtual machine) costs several
    // threads' worth of CPU per frame; SDL's own software renderer on the plain X11
    // framebuffer does the same job for a fraction of it.
    Log("Video: OpenGL here is a software rasteriser; using SDL's software renderer");
    SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      Log("StartKit: cannot make a software renderer: %s", SDL_GetError());
      return false;
    }
  }
  SDL_RenderSetLogicalSize(renderer, s.width, s.height);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s.width,
                              s.height);
  if (!texture) {
    Log("StartKit: cannot make the screen texture: %s", SDL_GetError());
    return false;
  }
  return true;
}

bool OpenWindow(const Settings& s) {
  if (!PlatformStartVideo()) {
    Log("StartKit: no display: %s", SDL_GetError());
    return false;
  }
  if (!PlatformHasDisplay()) {
    Log("StartKit: no display (SDL fell back to its %s video driver)", SDL_GetCurrentVideoDriver());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                            s.height, flags);
  if (!window) {
    Log("StartKit: cannot open the window: %s", SDL_GetError());
    return false;
  }
  if (!s.windowed) SDL_ShowCursor(SDL_DISABLE);
  // The game reads keys, not text: an input method must not swallow Z or X.
  SDL_StopTextInput();

  SDL_DisplayMode mode;
  int refresh = 0;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    refresh = mode.refresh_rate;  // 0: the driver does not know
    Log("Display: %dx%d at %d Hz%s", mode.w, mode.h, refresh, refresh == 0 ? " (unknown)" : "");
  }
  // A window shows the screen 1:1 through memory shared with the X server (the kit's own, or
  // else SDL's window surface): no renderer, so no OpenGL is loaded. Vsync, where it gives 60 frames a second, only comes
  // with a renderer; the kit's own pacing runs anyway, so a display that ignores vsync (or runs
  // at 120 Hz, or has none) still gets 60.
  if (s.windowed && X11PresentStart(window, s.width, s.height)) {
    Log("Video: driver %s, shared-memory frames, 1:1, own pacing at 60 Hz", SDL_GetCurrentVideoDriver());
  } else if (s.windowed && SDL_GetWindowSurface(window)) {
    Log("Video: driver %s, the window's own surface, 1:1, own pacing at 60 Hz", SDL_GetCurrentVideoDriver());
  } else {
    if (s.windowed) Log("Video: the window has no surface of its own (%s); using a renderer", SDL_GetError());
    bool wantVsync = refresh == kFramesPerSecond;
    if (!MakeRenderer(s, wantVsync)) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
      // SDL's software renderer reports vsync even when it was asked not to wait.
      bool vsync = wantVsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      Log("Video: driver %s, renderer %s, %s", SDL_GetCurrentVideoDriver(), info.name,
          vsync ? "vsync and own pacing at 60 Hz" : "own pacing at 60 Hz");
    }
  }
  SDL_AddEventWatch(WatchExposes, nullptr);
  X11EventsStart(window);
  return true;
}

}  // namespace

void PlatformQuitBeforeStart() { quitBeforeStart = true; }

bool PlatformStartVideo() {
  if (videoStarted) return true;
  // Without this SDL probes OpenGL (loading a whole driver) before it hands out a window's
  // surface, only to decide on shared memory under X anyway.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Left to itself, SDL takes its offscreen driver, where nobody sees the window, whenever it
  // cannot connect to X. With an X server named and no driver asked for, X is asked for by
  // name, a failure is logged with SDL's reason and tried again for a moment; only then does
  // SDL choose by itself.
  static bool x11GivenUp = false;  // the box tried already; the window need not wait again
  const char* display = std::getenv("DISPLAY");
  if (display && display[0] && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !x11GivenUp) {
    for (int attempt = 1; attempt <= kX11Attempts; attempt++) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
      const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (result == 0) {
        if (attempt > 1) Log("Video: reached the X server on %s at try %d", display, attempt);
        videoStarted = true;
        return true;
      }
      if (attempt == 1 || attempt == kX11Attempts)
        Log("Video: cannot reach the X server on %s (try %d of %d): %s", display, attempt, kX11Attempts,
            SDL_GetError());
      if (attempt < kX11Attempts) SDL_Delay(kX11RetryMillis);
    }
    x11GivenUp = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted = true;
  return true;
}

void PlatformWaitEvent(SDL_Event* e) {
  while (!SDL_PollEvent(e)) SDL_Delay(kWaitPollMillis);
}

void PlatformStopVideo() {
  if (!videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

bool PlatformHasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && std::strstr(asked, driver);
}

void PlatformShowVisible() {
  if (!Running()) return;
  if (NowNanos() - lastShow >= kShowIntervalNanos)
    ShowScreen(VisibleScreen());
  else
    showPending = true;
}

void PlatformDuringLoad() {
  if (!Running()) return;
  int64_t now = NowNanos();
  if (now - lastLoadPump < kLoadPumpNanos) return;
  lastLoadPump = now;
  // Queued only: ProcessMessage sees these events once the game asks again.
  SDL_PumpEvents();
  if (showPending || exposed) {
    // An uncovered window needs all of it again, not only the rows that changed.
    const bool wasExposed = exposed.exchange(false);
    ShowScreen(VisibleScreen());
    if (wasExposed) ShowAgain();
  }
}

}  // namespace kit

using namespace kit;

int ChangeWindowMode(int windowed) {
  if (Running() || Ended()) return -1;
  CurrentSettings().windowed = windowed ? 1 : 0;
  return 0;
}

int SetScreenMode(int width, int height, int colorBits, int refreshRate) {
  if (Running() || Ended()) return -1;
  if (width < 1 || height < 1 || width > 8192 || height > 8192) return -1;
  Settings& s = CurrentSettings();
  s.width = width;
  s.height = height;
  s.colorBits = colorBits;
  s.refreshRate = refreshRate;
  return 0;
}

int SetWindowTitle(const char* title) {
  if (Ended()) return -1;
  CurrentSettings().title = title ? title : "";
  if (window) SDL_SetWindowTitle(window, CurrentSettings().title.c_str());
  return 0;
}

int StartKit() {
  if (Running() || Ended()) return -1;
  RecordCall("StartKit", "", -1, 0, 0);
  const Settings& s = CurrentSettings();
  Log("Kit start: %s %dx%d, %d-bit", s.windowed ? "window" : "full screen", s.width, s.height,
      s.colorBits);
  if (quitBeforeStart) {
    Log("StartKit: asked to quit during the start-up question");
    return -1;
  }
  if (!TakeLock()) return -1;
  if (!OpenWindow(s)) {
    CloseWindow();
    ReleaseLock();
    return -1;
  }
  MakeScreens(s.width, s.height);
  X11PresentLend(VisibleScreen(), BackScreen());
  if (!StartShared()) {
    Log("StartKit: the kit's drawing could not start");
    CloseWindow();
    ReleaseLock();
    return -1;
  }
  prctl(PR_SET_TIMERSLACK, kTimerSlackNanos);
  ReleaseAllKeys();
  windowClosed = false;
  lastEventPump = 0;
  lastEventLook = 0;
  focusLost = false;
  scheduleRunning = false;
  SetRunning(true);
  OpenAudio();  // without sound the game runs silent; OpenAudio logs why
  // Nothing is shown yet, so the first drawing on the visible screen (the loading text) shows
  // at once.
  lastShow = 0;
  showPending = false;
  return 0;
}

int EndKit() {
  if (!Running()) return Ended() ? 0 : -1;
  RecordCall("EndKit", "", -1, 0, 0);
  double seconds = (double)(NowNanos() - firstPresent) / kNanosPerSecond;
  if (framesPresented > 1 && seconds > 0)
    Log("Frames: %lld presented in %.1f s (%.1f per second)", (long long)framesPresented, seconds,
        (framesPresented - 1) / seconds);
  CloseAudio();
  CloseWindow();
  ReleaseLock();
  EndShared();
  SetRunning(false);
  return 0;
}

int ProcessMessage() {
  if (!Running()) return -1;
  // The pass's first look comes first after the wait for the frame's turn.
  if (!firstLookDone) WarmDrawnImages();
  if (showPending) ShowScreen(VisibleScreen());
  SDL_Event e;
  // One pump, then the queue is emptied: polling would ask the X server again for every event.
  const int64_t now = NowNanos();
  if (now - lastEventLook >= kEventPumpNanos) {
    lastEventLook = now;
    if (now - lastEventPump >= kQuietPumpNanos || X11EventsWaiting()) {
      SDL_PumpEvents();
      lastEventPump = now;
    }
  }
  while (!windowClosed && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(e);
  // Without the focus the game waits here, paused, until the focus comes back. Only an actual
  // focus-lost event blocks: without a window manager none may ever come.
  while (focusLost && !windowClosed) {
    ReleaseAllKeys();
    PlatformWaitEvent(&e);
    HandleEvent(e);
    if (!focusLost) {
      scheduleRunning = false;  // the pause is not a late frame to make up for
      while (!windowClosed && SDL_PollEvent(&e)) HandleEvent(e);
    }
  }
  firstLookDone = true;
  return windowClosed ? -1 : 0;
}

int PresentFrame() {
  if (!Running()) return -1;
  // The back screen becomes the visible one; the game clears the new back screen before it
  // draws, so it need not keep the old contents.
  // What was drawn on the visible screen but not shown yet goes up first: the next frame is
  // sent as its difference from the frame the window shows.
  if (showPending) ShowScreen(VisibleScreen());
  VisibleScreen().pixels.swap(BackScreen().pixels);
  VisibleScreen().ops.swap(BackScreen().ops);
  ShowScreen(VisibleScreen());
  X11PresentReadyToDraw(BackScreen());
  if (framesPresented++ == 0) firstPresent = NowNanos();
  PaceFrame();
  // Presses the pass has seen end here; late ones are kept for one more pass.
  std::memcpy(keyPressedThisFrame, keyPressedLate, sizeof keyPressedThisFrame);
  std::memset(keyPressedLate, 0, sizeof keyPressedLate);
  firstLookDone = false;
  return 0;
}

int IsKeyDown(int keyCode) {
  if (!Running()) return 0;
  int codes[2];
  int n = ScancodesForKey(keyCode, codes);
  for (int i = 0; i < n; i++) {
    if (keyDown[codes[i]] || keyPressedThisFrame[codes[i]]) return 1;
  }
  return 0;
}

unsigned int GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_BOOTTIME, &ts);
  uint64_t ms = (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
  return (unsigned int)ms;
}
