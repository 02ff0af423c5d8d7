#pragma once

// Scene 6. State kept for the whole run; both exits put it back to its start values.
extern int shipChoice;          // the ship shown, 0 or 1
extern int selectConfirmCount;  // Z or Space presses since the scene was last left
extern int selectBlinkTimer;    // 0..60
extern int selectFadeTimer;     // the fade ends above 599
extern int selectFadeAlpha;     // opacity of the fade, 255 when idle

void RunShipSelect();
