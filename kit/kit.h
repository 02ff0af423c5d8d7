// The kit: window, screen, drawing, text, images, sound, music and keyboard for the game.
// Every operation takes ints, texts or an int array and returns an int; images, fonts and
// sounds are int handles, -1 meaning failure. Texts are UTF-8. After EndKit every operation
// does nothing and ProcessMessage returns -1.
#pragma once

#include <cstdio>

// Screens for SetRenderTarget.
constexpr int kBackScreen = -2;
constexpr int kVisibleScreen = -4;

// Keyboard scan codes taken by IsKeyDown (the layout-independent key positions).
constexpr int kKeyEscape = 0x01;
constexpr int kKeyQ = 0x10;
constexpr int kKeyP = 0x19;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeyS = 0x1F;
constexpr int kKeyZ = 0x2C;
constexpr int kKeyX = 0x2D;
constexpr int kKeySpace = 0x39;
constexpr int kKeyUp = 0xC8;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;
constexpr int kKeyDown = 0xD0;

// Play types for PlaySoundHandle and PlayMusicFile.
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;

// Blend modes for SetBlendMode.
constexpr int kBlendNone = 0;
constexpr int kBlendAlpha = 1;

// Start and end.
int ChangeWindowMode(int windowed);
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
int SetWindowTitle(const char* title);
int StartKit();
int EndKit();

// Frame.
int ProcessMessage();
int ClearTarget();
int SetRenderTarget(int screen);
int PresentFrame();

// Keyboard.
int IsKeyDown(int keyCode);

// Images.
int LoadImageFile(const char* path, int reserved);
int LoadTiledImage(const char* path, int count, int across, int down, int tileWidth, int tileHeight,
                   int* handles, int reserved);
int DeleteImage(int image);

// Drawing.
int DrawImage(int x, int y, int image, int transparent);
int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent,
                  int mirror);
int DrawRect(int x1, int y1, int x2, int y2, int color, int filled);
int DrawDot(int x, int y, int color);
int MakeColor(int red, int green, int blue);
int SetBlendMode(int mode, int param);

// Text.
int DrawTextAt(int x, int y, const char* text, int color, int edgeColor);
int DrawTextFormat(int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int reserved1, int reserved2);
int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor, int vertical);
int SetDefaultFontSize(int size);

// Sound effects.
int LoadSound(const char* path, int bufferCount, int reserved);
int PlaySoundHandle(int sound, int playType, int restart);
int StopSoundHandle(int sound);
int DeleteSound(int sound);

// Music.
int PlayMusicFile(const char* path, int playType);
int StopMusicFile();

// Files: the first folder of a relative path is matched without regard to letter case,
// so "./DATA/score.dat" and "./data/score.dat" reach one file.
FILE* OpenGameFile(const char* path, const char* mode);
// Writes the path OpenGameFile would open into out; returns 0, or -1 when it does not fit.
int ResolveGamePath(const char* path, char* out, int outSize);
// Adds a line to the kit's log (for damaged or missing data files).
int LogLine(const char* text);

// The two system calls of the start-up: a Yes/No question and the millisecond tick count.
constexpr unsigned int kMessageBoxYesNo = 0x4;
constexpr int kMessageBoxYes = 6;
constexpr int kMessageBoxNo = 7;
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int buttons);
unsigned int GetTickCount();

// The game's entry routine, called by the program's main.
int WinMain();
