// What the headless kit offers tests beyond kit.h: keys set per frame, the screens readable,
// and every sound and music call recorded. Only the headless kit defines these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Keys: the state IsKeyDown reports until changed. ProcessMessage does not touch it.
void TestSetKey(int keyCode, bool down);
void TestReleaseAllKeys();

// Start-up: the answer MessageBoxA gives (default kMessageBoxNo) and whether StartKit fails.
void TestSetMessageBoxAnswer(int answer);
void TestSetStartFails(bool fails);
// GetTickCount's fixed value (default 12345).
void TestSetTickCount(unsigned int ticks);

// Screens: kVisibleScreen shows what the player sees (drawn on directly, or the back screen
// as last presented); kBackScreen is the one being drawn. Pixels are 0x00RRGGBB.
uint32_t TestGetPixel(int screen, int x, int y);
int TestScreenWidth();
int TestScreenHeight();
bool TestSavePng(int screen, const char* path);
int TestDrawTarget();
int TestPresentCount();
// Counts pixels of the screen inside the rectangle [x1,x2) x [y1,y2) that are not black.
int TestCountLitPixels(int screen, int x1, int y1, int x2, int y2);

// Calls recorded in order: "LoadImageFile", "LoadTiledImage", "LoadSound", "PlaySoundHandle",
// "StopSoundHandle", "PlayMusicFile", "StopMusicFile", "DeleteImage", "DeleteSound",
// "MessageBoxA", "StartKit", "EndKit", "PresentFrame".
struct KitCall {
  std::string op;
  std::string path;  // file or text, where the call has one
  int handle = -1;   // sound or image handle, where the call has one
  int playType = 0;
  int restart = 0;
};
const std::vector<KitCall>& TestCalls();
void TestClearCalls();
// Calls of one operation only, in order.
std::vector<KitCall> TestCallsOf(const std::string& op);

// Called at the start of every image and sound load with its path (nullptr to remove).
void TestSetLoadHook(void (*hook)(const char* path));

// Images and sounds currently held by the kit (loaded and not deleted).
int TestLiveImageCount();
int TestLiveSoundCount();

bool TestKitEnded();
bool TestKitStarted();
