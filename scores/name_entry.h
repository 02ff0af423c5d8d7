#pragma once

void RunNameEntry();

// The name being entered: letters so far and a terminating zero.
extern char nameBuffer[4];
extern int nameLength;
// The cursor in the 9 x 3 letter grid.
extern int letterColumn;
extern int letterRow;
// 1 once Enter has committed the name and the ranking shows.
extern int nameCommitted;
// Was-down flags, one per key.
extern int nameUpWasDown;
extern int nameDownWasDown;
extern int nameRightWasDown;
extern int nameLeftWasDown;
extern int nameSpaceWasDown;
extern int nameZWasDown;
extern int nameXWasDown;
extern int nameEnterWasDown;
// Red of the two pulsing prompts and its change per frame; they run on between entries.
extern int promptRed;
extern int promptStep;
