#pragma once

void RunTitle();

extern int titleCursor;   // 0 start, 1 options, 2 quit
extern int attractTimer;  // title frames since the last cursor move or ranking display
extern int titleUpHeld;
extern int titleDownHeld;
extern int titleUpWasDown;
extern int titleDownWasDown;
extern int titleConfirmWasDown;
