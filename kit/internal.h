// Inside the kit: what the shared part (drawing, images, text, sound, files, log) and the two
// platform parts (sdl_*.cpp for the real window, headless_*.cpp for tests) offer each other.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/screen_ops.h"
#include "kit/screen_pixels.h"

namespace kit {

// A 32-bit screen, pixels 0x00RRGGBB, row by row.
struct Screen {
  int width = 0;
  int height = 0;
  ScreenPixels pixels;
  // Cleared, but not yet written: the screens' accessors below clear it before they hand it
  // out, so only a draw that covers it whole (see DrawTargetToCover) skips the clearing, and
  // opaque pictures the part they cover. Set it with SetClearPending.
  bool clearPending = false;
  // Opaque pictures drawn while the clearing is pending (a map's pieces, row by row) have
  // written covered[y] pixels of each row y from its left end, which the clearing then skips.
  bool covering = false;
  std::vector<int> covered;
  // The draws since the last clearing, while they are kept; they go with the pixels.
  ScreenOps ops;
  // The draws in ops are left for later: the pixels are still what the draws listed in made
  // left on a clearing. Settling (SettleDraws) does them, or nothing where the two lists are
  // alike: a frame drawn like the one the screen holds costs no drawing.
  bool deferred = false;
  ScreenOps made;
  bool replaying = false;  // the left draws are being done
};

// Settings made before StartKit.
struct Settings {
  int windowed = 1;
  int width = 640;
  int height = 480;
  int colorBits = 32;
  int refreshRate = 60;
  std::string title;
};
Settings& CurrentSettings();

// Lifecycle: true between a successful StartKit and EndKit. Every public operation does
// nothing unless the kit is running. SetRunning(false) after running marks the kit ended for
// good: Ended() stays true from then on.
bool Running();
void SetRunning(bool running);
bool Ended();

// The two screens, made at StartKit with the screen mode's size.
void MakeScreens(int width, int height);
// Each hands out its screen with its pixels as drawn: left draws done, the clearing done.
Screen& VisibleScreen();
Screen& BackScreen();
Screen& DrawTarget();
// The draw target as it is, perhaps with its clearing pending or its draws left for later,
// for the drawing routines: a draw is left for later, or settles the clearing (SettleClear)
// unless it covers the screen whole.
Screen& DrawTargetToCover();
void SettleClear(Screen& screen);
// A clearing that starts, or ends without being done; either way no row of it is drawn yet.
inline void SetClearPending(Screen& screen, bool pending) {
  screen.clearPending = pending;
  screen.covering = false;
}
// Before an opaque draw of every pixel of [x0, x1) x [y0, y1) (inside the screen) while its
// clearing is pending: the clearing need not write those pixels.
void CoverRect(Screen& screen, int x0, int x1, int y0, int y1);
// Does the draws left for later on the screen (see Screen::deferred).
void SettleDraws(Screen& screen);
int DrawTargetId();  // kBackScreen or kVisibleScreen
// The two screens draw into memory the platform part keeps (each width x height pixels), and
// back into their own before that memory goes; their pixels move along either way.
void LendScreenMemory(uint32_t* visible, uint32_t* back);
void ReclaimScreenMemory();
// The kit's other screen, its draws done (perhaps with its clearing pending).
const Screen& OtherScreen(const Screen& screen);

// The log file Log.txt in the working directory (printf-style, one line each).
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Work the kit does ahead on threads of its own logs nothing: the calling thread's lines are
// dropped while quiet.
void SetThreadQuiet(bool quiet);

// Records a call for the headless kit's tests (kept always; bounded).
struct RecordedCall {
  std::string op;
  std::string path;
  int handle = -1;
  int playType = 0;
  int restart = 0;
};
void RecordCall(const char* op, const char* path, int handle, int playType, int restart);
// Off unless the test kit turns it on.
void SetCallRecording(bool on);
const std::vector<RecordedCall>& RecordedCalls();
void ClearRecordedCalls();
// Called at the start of every image and sound load.
void NotifyLoad(const char* path);
void SetLoadHook(void (*hook)(const char* path));

// Sets up and shuts down the shared part (images, fonts, blend state); called by the platform
// part. StartShared makes the visible screen the draw target. EndShared frees every image and
// font, writes the log's end line and closes the log; after it Log writes nothing. A process
// that ends while the kit runs (a test that never calls EndKit, or exit() from anywhere) has
// sounds, images and fonts freed at exit all the same.
bool StartShared();
void EndShared();

// Sound: open the mixer on the current SDL audio driver (the headless kit asks for the dummy
// driver), and close it.
bool OpenAudio();
void CloseAudio();
// Sounds currently loaded and not deleted (for TestLiveSoundCount).
int LiveSoundCount();

// Keyboard: the SDL scancodes (physical key positions, whatever the layout) that stand for a
// kit key code; writes up to two into out and returns how many (0 for a code the kit lacks).
int ScancodesForKey(int keyCode, int out[2]);

// Platform part: called at the start of every image and sound load, so that a long load keeps
// the window answering (events pumped, the visible screen shown).
void PlatformDuringLoad();

// Platform part: shows the visible screen now (after drawing on it, or when presenting).
// The shared drawing code calls it after every operation that drew on the visible screen.
void PlatformShowVisible();

// Images currently held (loaded and not deleted).
int LiveImageCount();

// Text in the kit's own face (the default face), without the kit having to run: draws UTF-8
// text with its top-left at (x, y) into any screen, opaque, and measures its width in pixels.
// Both return -1 when no font could be found (logged once).
int DrawTextInto(Screen& screen, int x, int y, const char* utf8, uint32_t rgb, int pixelSize);
int TextWidth(const char* utf8, int pixelSize);
// vsnprintf's result and return value, made without it for the formats the game uses.
int FormatText(char* out, size_t size, const char* format, va_list args);

// The blend opacity currently set (255 in mode 0), for tests and the platform parts.
int BlendOpacity();

}  // namespace kit
