// TEMPORARY placeholder so the tree links while the real kit is written; delete when replaced.
#include "kit/kit.h"
#include "kit/kit_test.h"

// Gives fixed answers to the test calls: setters drop what they are given, counts are 0, and the
// screen is 240 x 320 with every pixel read as 0. Nothing is ever added to this list, so TestCalls
// returns it empty.
static std::vector<KitCall> calls;
void TestSetKey(int, bool) {}
void TestReleaseAllKeys() {}
void TestSetMessageBoxAnswer(int) {}
void TestSetStartFails(bool) {}
void TestSetTickCount(unsigned int) {}
uint32_t TestGetPixel(int, int, int) { return 0; }
int TestScreenWidth() { return 240; }
int TestScreenHeight() { return 320; }
bool TestSavePng(int, const char*) { return false; }
int TestDrawTarget() { return kVisibleScreen; }
int TestPresentCount() { return 0; }
int TestCountLitPixels(int, int, int, int, int) { return 0; }
const std::vector<KitCall>& TestCalls() { return calls; }
void TestClearCalls() { calls.clear(); }
std::vector<KitCall> TestCallsOf(const std::string&) { return {}; }
void TestSetLoadHook(void (*)(const char*)) {}
int TestLiveImageCount() { return 0; }
int TestLiveSoundCount() { return 0; }
bool TestKitEnded() { return false; }
// Reports a started kit without any StartKit call, matching TestKitEnded's constant false.
bool TestKitStarted() { return true; }
