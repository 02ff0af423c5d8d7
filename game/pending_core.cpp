// TEMPORARY: empty routines so the tree links while they are written. Each is removed from
// here when its real one lands; the file goes when it is empty.
#include "kit/kit.h"
#include "game/actor.h"
#include "game/geometry.h"
#include "game/keys.h"
#include "game/main_loop.h"
#include "game/play_frame.h"
#include "game/stage_loader.h"
#include "game/ship_select.h"
#include "game/sortie.h"
#include "game/game_over.h"

int KeyGroupDown(int, int) { return 0; }
int IsNewPress(int, int) { return 0; }
int StartGame() { return 0; }
int RunLoopPass() { return 0; }
void RunScene() {}
int WinMain() { return 0; }
void RunPlayFrame() {}
void LoadStage(int) {}
void ReadMapFile(const char*, int) {}
void RunShipSelect() {}
void RunSortie() {}
void RunGameOver() {}
