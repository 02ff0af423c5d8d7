// The menus' new-press rule: a key or group acts when it is down now and its was-down flag is 0.
#pragma once

// 1 when either key is down (keyB -1 for a single key).
int KeyGroupDown(int keyA, int keyB);
// 1 when down now and not down on the scene's last frame.
int IsNewPress(int downNow, int wasDown);
