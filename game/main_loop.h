// Start-up and one pass of the main loop; WinMain (kit.h) runs them.
#pragma once

// Start-up up to the main loop: question box, screen mode, kit start, loading text, new-game
// reset, random seed. Returns -1 when the kit cannot start, else 0.
int StartGame();
// One pass of the main loop. Returns 1 while the loop goes on, 0 once it has ended.
int RunLoopPass();
// Runs the routine of the current scene.
void RunScene();

// Was-down flags of the ship select (start at 0, so the title's confirming press still held
// counts there) and of the game over (starts at 1).
extern int selectUpLeftWasDown;
extern int selectDownRightWasDown;
extern int selectConfirmWasDown;
extern int selectBackWasDown;
extern int gameOverConfirmWasDown;
