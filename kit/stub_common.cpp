// TEMPORARY placeholder so the tree links while the real kit is written; delete when replaced.
#include <cstdarg>
#include <cstring>
#include "kit/kit.h"

int ChangeWindowMode(int) { return 0; }
int SetScreenMode(int, int, int, int) { return 0; }
int SetWindowTitle(const char*) { return 0; }
int StartKit() { return 0; }
int EndKit() { return 0; }
int ProcessMessage() { return 0; }
int ClearTarget() { return 0; }
int SetRenderTarget(int) { return 0; }
int PresentFrame() { return 0; }
int IsKeyDown(int) { return 0; }
int LoadImageFile(const char*, int) { return -1; }
int LoadTiledImage(const char*, int count, int, int, int, int, int* handles, int) {
  for (int i = 0; i < count; i++) handles[i] = -1;
  return -1;
}
int DeleteImage(int) { return 0; }
int DrawImage(int, int, int, int) { return 0; }
int DrawImagePart(int, int, int, int, int, int, int, int, int) { return 0; }
int DrawRect(int, int, int, int, int, int) { return 0; }
int DrawDot(int, int, int) { return 0; }
int MakeColor(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
int SetBlendMode(int, int) { return 0; }
int DrawTextAt(int, int, const char*, int, int) { return 0; }
int DrawTextFormat(int, int, int, const char*, ...) { return 0; }
int CreateFontToHandle(const char*, int, int, int, int, int, int, int, int) { return -1; }
int DrawTextWithFont(int, int, const char*, int, int, int, int) { return 0; }
int SetDefaultFontSize(int) { return 0; }
int LoadSound(const char*, int, int) { return -1; }
int PlaySoundHandle(int, int, int) { return 0; }
int StopSoundHandle(int) { return 0; }
int DeleteSound(int) { return 0; }
int PlayMusicFile(const char*, int) { return 0; }
int StopMusicFile() { return 0; }
FILE* OpenGameFile(const char* path, const char* mode) { return std::fopen(path, mode); }
int ResolveGamePath(const char* path, char* out, int outSize) {
  if ((int)std::strlen(path) + 1 > outSize) return -1;
  std::strcpy(out, path);
  return 0;
}
int LogLine(const char*) { return 0; }
int MessageBoxA(void*, const char*, const char*, unsigned int) { return kMessageBoxNo; }
unsigned int GetTickCount() { return 12345; }
