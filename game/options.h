#pragma once

void RunOptions();

extern int optionCursor;  // 0 music test, 1 sound test, 2 score reset, 3 difficulty, 4 back
extern int bgmIndex;
extern int seIndex;
extern int difficultyCursor;
extern int difficultyCursorTaken;  // 1 once the first visit has taken difficulty
extern int bgmCommentShown;
extern int bgmCommentTimer;
extern int seCommentShown;
extern int seCommentTimer;
extern int difficultyHintShown;
extern int difficultyHintTimer;
extern int optionUpHeld;
extern int optionDownHeld;
extern int optionLeftHeld;
extern int optionRightHeld;
extern int optionUpWasDown;
extern int optionDownWasDown;
extern int optionLeftWasDown;
extern int optionRightWasDown;
extern int optionConfirmWasDown;
