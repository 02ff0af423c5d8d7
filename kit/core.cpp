// The shared part's state: settings, lifecycle, the two screens, the log and the call record.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "kit/core_private.h"
#include "kit/kit.h"

namespace kit {

namespace {

Settings settings;
bool running = false;
bool ended = false;
Screen visibleScreen;
Screen backScreen;
int drawTargetId = kVisibleScreen;
FILE* logFile = nullptr;
std::vector<RecordedCall> recordedCalls;
void (*loadHook)(const char*) = nullptr;

// Enough for every call of many minutes of play; the oldest half goes when it is full.
constexpr size_t kMaxRecordedCalls = 1 << 20;
// Only the test kit reads the record, so the real game keeps none.
bool recordingCalls = false;

}  // namespace

Settings& CurrentSettings() { return settings; }

bool Running() { return running; }

void SetRunning(bool now) {
  if (running && !now) ended = true;
  running = now;
}

bool Ended() { return ended; }

void MakeScreens(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  for (Screen* s : {&visibleScreen, &backScreen}) {
    s->width = width;
    s->height = height;
    s->pixels.assign((size_t)width * height, 0);
    SetClearPending(*s, false);
    s->ops.Cleared();
    s->deferred = false;
    s->made.Forget();
  }
}

void LendScreenMemory(uint32_t* visible, uint32_t* back) {
  visibleScreen.pixels.Lend(visible, (size_t)visibleScreen.width * visibleScreen.height);
  backScreen.pixels.Lend(back, (size_t)backScreen.width * backScreen.height);
}

const Screen& OtherScreen(const Screen& screen) {
  Screen& other = &screen == &visibleScreen ? backScreen : visibleScreen;
  SettleDraws(other);
  return other;
}

namespace {
uint64_t drawSourcesVersion = 1;
}  // namespace

uint64_t DrawSourcesVersion() { return drawSourcesVersion; }
void NoteDrawSourcesChanged() {
  SettleDraws(visibleScreen);
  SettleDraws(backScreen);
  drawSourcesVersion++;
}

void ReclaimScreenMemory() {
  visibleScreen.pixels.Reclaim();
  backScreen.pixels.Reclaim();
}

void SettleClear(Screen& s) {
  if (!s.clearPending) return;
  const bool covering = s.covering;
  SetClearPending(s, false);
  if (s.pixels.empty()) return;
  if (!covering) {
    std::memset(s.pixels.data(), 0, s.pixels.size() * sizeof(uint32_t));
    return;
  }
  // What the opaque draws left of each row; rows left whole in one go.
  const size_t width = (size_t)s.width;
  for (int y = 0; y < s.height;) {
    const int from = s.covered[y];
    int to = y + 1;
    if (from == 0)
      while (to < s.height && s.covered[to] == 0) to++;
    if (from < s.width)
      std::memset(&s.pixels[(size_t)y * width + (size_t)from], 0,
                  ((size_t)(to - y) * width - (size_t)from) * sizeof(uint32_t));
    y = to;
  }
}

void CoverRect(Screen& s, int x0, int x1, int y0, int y1) {
  if (!s.covering) {
    s.covered.assign((size_t)s.height, 0);
    s.covering = true;
  }
  const size_t width = (size_t)s.width;
  for (int y = y0; y < y1; y++) {
    int& done = s.covered[y];
    // Coverage stays a run from the row's left end: a gap before the draw is cleared now.
    if (x0 > done) std::memset(&s.pixels[(size_t)y * width + (size_t)done], 0, (size_t)(x0 - done) * sizeof(uint32_t));
    done = std::max(done, x1);
  }
  // Pieces come in bands, top to bottom: the lines of the one below start coming now, so its
  // draw does not wait for each of them in turn.
  const int below = std::min(y1 + (y1 - y0), s.height);
  for (int y = y1; y < below; y++) {
    const uint32_t* row = &s.pixels[(size_t)y * width];
    __builtin_prefetch(row + x0, 1);
    __builtin_prefetch(row + x1 - 1, 1);
  }
}

namespace {
Screen& Settled(Screen& s) {
  SettleDraws(s);
  SettleClear(s);
  return s;
}
}  // namespace

Screen& VisibleScreen() { return Settled(visibleScreen); }
Screen& BackScreen() { return Settled(backScreen); }
Screen& DrawTargetToCover() { return drawTargetId == kBackScreen ? backScreen : visibleScreen; }
Screen& DrawTarget() { return Settled(DrawTargetToCover()); }
int DrawTargetId() { return drawTargetId; }

thread_local bool threadQuiet = false;

void SetThreadQuiet(bool quiet) { threadQuiet = quiet; }

void Log(const char* format, ...) {
  if (ended || threadQuiet) return;
  if (!logFile) {
    logFile = std::fopen("Log.txt", "a");
    if (!logFile) return;
  }
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm parts;
  localtime_r(&now, &parts);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
  std::fprintf(logFile, "%s %s\n", stamp, line);
  std::fflush(logFile);
}

void SetCallRecording(bool on) { recordingCalls = on; }

void RecordCall(const char* op, const char* path, int handle, int playType, int restart) {
  if (!recordingCalls) return;
  if (recordedCalls.size() >= kMaxRecordedCalls)
    recordedCalls.erase(recordedCalls.begin(), recordedCalls.begin() + kMaxRecordedCalls / 2);
  RecordedCall call;
  call.op = op ? op : "";
  call.path = path ? path : "";
  call.handle = handle;
  call.playType = playType;
  call.restart = restart;
  recordedCalls.push_back(std::move(call));
}

const std::vector<RecordedCall>& RecordedCalls() { return recordedCalls; }
void ClearRecordedCalls() { recordedCalls.clear(); }

void NotifyLoad(const char* path) {
  PlatformDuringLoad();
  if (loadHook) loadHook(path);
}

void SetLoadHook(void (*hook)(const char* path)) { loadHook = hook; }

namespace {

// Registered at the first start, after every static table of the kit has been built, so it
// runs before their destructors. Writes nothing: the working directory may be gone by now.
// The window is left alone: an exit from inside the windowing library (Xlib ends the process
// on a lost display, even from within EndKit) must not call back into it.
void ReleaseAtExit() {
  if (!running) return;
  running = false;
  ended = true;
  CloseAudio();
  FreeAllImages();
  FreeAllFonts();
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

}  // namespace

bool StartShared() {
  static const bool releaseRegistered = std::atexit(ReleaseAtExit) == 0;
  (void)releaseRegistered;
  drawTargetId = kVisibleScreen;
  ForgetGameFolders();
  return true;
}

void EndShared() {
  FreeAllImages();
  FreeAllFonts();
  Log("Kit end");
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  // From here on nothing more is written to the log.
  ended = true;
}

void AfterDraw() {
  if (drawTargetId == kVisibleScreen) PlatformShowVisible();
}

}  // namespace kit

int SetRenderTarget(int screen) {
  if (!kit::Running()) return -1;
  if (screen != kBackScreen && screen != kVisibleScreen) return -1;
  kit::drawTargetId = screen;
  return 0;
}

int ClearTarget() {
  if (!kit::Running()) return -1;
  // Left to the next use of the screen: a picture drawn over all of it makes the clearing
  // needless, and a frame drawn like the one the screen holds needs no drawing (the title's).
  kit::ClearScreen(kit::DrawTargetToCover());
  kit::AfterDraw();
  return 0;
}
