#pragma once

// Scene 1. 1 once the music has been started during the current stay.
extern int gameOverMusicStarted;

void RunGameOver();
