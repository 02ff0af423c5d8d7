// The headless kit for tests: no window and no audio device, keys set by the test, screens
// readable, every call of interest recorded. Drawing is the shared code of the real kit.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

namespace {

// Lets a test play the part of window, keyboard, clock and user. The Test functions write the
// file-level variables, and the kit calls read them, while settings, screens and the call record
// live in the shared kit code. StartKit makes the screens from the settings stored before it, and
// PresentFrame copies the back screen to the visible one, where pixels can be read. EndKit resets
// none of the variables here, so keys, answers and counts carry over to whatever runs next in the
// same process.
bool keys[256];
int messageBoxAnswer = kMessageBoxNo;
bool startFails = false;
bool startedOnce = false;
unsigned int tickCount = 12345;
int presentCount = 0;
std::vector<KitCall> callCopy;
// Tests read every call from the first one on (the question box comes before StartKit).
const bool recordingOn = (kit::SetCallRecording(true), true);

// An unknown id gives nullptr, which the readers below turn into 0 or false.
const kit::Screen* ScreenById(int screen) {
  if (screen == kBackScreen) return &kit::BackScreen();
  if (screen == kVisibleScreen) return &kit::VisibleScreen();
  return nullptr;
}

KitCall ToKitCall(const kit::RecordedCall& r) {
  KitCall c;
  c.op = r.op;
  c.path = r.path;
  c.handle = r.handle;
  c.playType = r.playType;
  c.restart = r.restart;
  return c;
}

}  // namespace

namespace kit {
void PlatformShowVisible() {}
void PlatformDuringLoad() {}
}  // namespace kit

int ChangeWindowMode(int windowed) {
  if (kit::Ended()) return -1;
  kit::CurrentSettings().windowed = windowed ? 1 : 0;
  return 0;
}

int SetScreenMode(int width, int height, int colorBits, int refreshRate) {
  if (kit::Ended() || width < 1 || height < 1) return -1;
  kit::Settings& s = kit::CurrentSettings();
  // Only stored here: the screens get their size when StartKit passes these settings to
  // MakeScreens.
  s.width = width;
  s.height = height;
  s.colorBits = colorBits;
  s.refreshRate = refreshRate;
  return 0;
}

int SetWindowTitle(const char* title) {
  if (kit::Ended()) return -1;
  kit::CurrentSettings().title = title ? title : "";
  return 0;
}

int StartKit() {
  // Running is tested before Ended, so a second start succeeds without being recorded, while a
  // start after the end is refused.
  if (kit::Running()) return 0;
  if (kit::Ended()) return -1;
  // Recorded ahead of the forced failure, so a start that the test makes fail still shows among
  // the calls.
  kit::RecordCall("StartKit", "", -1, 0, 0);
  if (startFails) {
    kit::Log("Kit start failed: the test made the start fail");
    return -1;
  }
  const kit::Settings& s = kit::CurrentSettings();
  kit::Log("Kit start (headless)");
  kit::Log("Screen mode %dx%d, %d bits, %d Hz, %s", s.width, s.height, s.colorBits, s.refreshRate,
           s.windowed ? "windowed" : "full screen");
  kit::Log("Video driver: none (headless)");
  kit::MakeScreens(s.width, s.height);
  kit::StartShared();
  // Sound files are decoded for real, but nothing is played on a device.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // Has to come before OpenAudio, because SDL picks its driver when audio is initialised; the 1
  // replaces a value already in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!kit::OpenAudio()) kit::Log("Audio: no audio device; the game runs silent");
  kit::SetRunning(true);
  startedOnce = true;
  return 0;
}

int EndKit() {
  // Recorded even when the kit is not running, so a repeated end shows up as a second call.
  kit::RecordCall("EndKit", "", -1, 0, 0);
  if (!kit::Running()) return 0;
  kit::CloseAudio();
  kit::EndShared();
  kit::SetRunning(false);
  return 0;
}

int ProcessMessage() { return kit::Running() ? 0 : -1; }

int PresentFrame() {
  if (!kit::Running()) return -1;
  // A copy, not a swap: the back screen keeps its picture for the next frame to draw over.
  kit::VisibleScreen().pixels = kit::BackScreen().pixels;
  kit::VisibleScreen().ops = kit::BackScreen().ops;
  presentCount++;
  kit::RecordCall("PresentFrame", "", -1, 0, 0);
  kit::PlatformShowVisible();
  return 0;
}

int IsKeyDown(int keyCode) {
  if (!kit::Running() || keyCode < 0 || keyCode > 255) return 0;
  return keys[keyCode] ? 1 : 0;
}

int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int buttons) {
  // Works before StartKit too. The text goes into the record's path field; caption and buttons are
  // not kept.
  kit::RecordCall("MessageBoxA", text ? text : "", -1, 0, 0);
  return messageBoxAnswer;
}

// Time stands still until TestSetTickCount, so two readings in a row differ by 0.
unsigned int GetTickCount() { return tickCount; }

// What tests see.

void TestSetKey(int keyCode, bool down) {
  if (keyCode >= 0 && keyCode <= 255) keys[keyCode] = down;
}

void TestReleaseAllKeys() {
  for (bool& k : keys) k = false;
}

void TestSetMessageBoxAnswer(int answer) { messageBoxAnswer = answer; }
void TestSetStartFails(bool fails) { startFails = fails; }
void TestSetTickCount(unsigned int ticks) { tickCount = ticks; }

uint32_t TestGetPixel(int screen, int x, int y) {
  const kit::Screen* s = ScreenById(screen);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  // Rows lie one after another: at width 240, x 5 and y 2 give index 485. The mask drops the top
  // byte, leaving the colour.
  return s->pixels[(size_t)y * s->width + x] & 0xFFFFFFu;
}

int TestScreenWidth() {
  const kit::Screen& s = kit::VisibleScreen();
  return s.width ? s.width : kit::CurrentSettings().width;
}

int TestScreenHeight() {
  const kit::Screen& s = kit::VisibleScreen();
  return s.height ? s.height : kit::CurrentSettings().height;
}

bool TestSavePng(int screen, const char* path) {
  const kit::Screen* s = ScreenById(screen);
  if (!s || !path || s->pixels.empty()) return false;
  // The surface borrows the screen's pixels, hence the cast and the pitch of four bytes a pixel;
  // freeing it leaves them in place.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s->pixels.data()), s->width,
                                                            s->height, 32, s->width * 4, SDL_PIXELFORMAT_RGB888);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

int TestDrawTarget() { return kit::DrawTargetId(); }
int TestPresentCount() { return presentCount; }

// The right and bottom edges are excluded: 10, 10 to 13, 12 covers 3 x 2 pixels, so at most 6 are
// counted.
int TestCountLitPixels(int screen, int x1, int y1, int x2, int y2) {
  const kit::Screen* s = ScreenById(screen);
  if (!s) return 0;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > s->width) x2 = s->width;
  if (y2 > s->height) y2 = s->height;
  int lit = 0;
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++)
      if (s->pixels[(size_t)y * s->width + x] & 0xFFFFFFu) lit++;
  return lit;
}

const std::vector<KitCall>& TestCalls() {
  // Each call rebuilds the one shared copy, so references to its elements from an earlier call no
  // longer hold.
  callCopy.clear();
  for (const kit::RecordedCall& r : kit::RecordedCalls()) callCopy.push_back(ToKitCall(r));
  return callCopy;
}

void TestClearCalls() { kit::ClearRecordedCalls(); }

std::vector<KitCall> TestCallsOf(const std::string& op) {
  std::vector<KitCall> out;
  for (const kit::RecordedCall& r : kit::RecordedCalls())
    if (r.op == op) out.push_back(ToKitCall(r));
  return out;
}

void TestSetLoadHook(void (*hook)(const char* path)) { kit::SetLoadHook(hook); }

int TestLiveImageCount() { return kit::LiveImageCount(); }
int TestLiveSoundCount() { return kit::LiveSoundCount(); }

bool TestKitEnded() { return kit::Ended(); }
// Stays true after EndKit; a failed start does not set it.
bool TestKitStarted() { return startedOnce; }
