// The scrolling tile map: drawing the visible cells, spawning from their item and enemy
// layers, the camera, the stage caption and music, and the boss approach at the top.
#include "game/stage_map.h"

#include <cstdlib>

#include "game/actor.h"
#include "game/play_state.h"
#include "kit/kit.h"

// Set once the banner font has been asked for, so a failed creation is not retried each frame.
static int warningFontTried = 0;

// A two-record enemy: its base or body (16x16), then its gun (32x32), at one point.
static void SpawnWithGun(double x, double y, int t, int baseHp, int gunHp) {
  SpawnEnemy(x, y, 16, 16, t, baseHp, 0);
  SpawnEnemy(x, y, 32, 32, t, gunHp, 1);
}

// One map enemy entry of type t at stage point (x, y). The rand() draws here come before
// the one SpawnEnemy makes, and their order decides what appears.
static void SpawnMapEnemy(int t, int x, int y) {
  double ex = x;
  double ey = y;
  if (t == 4) {
    if (difficulty == 0) {
      if (rand() % 2 == 0) SpawnWithGun(ex, ey, t, 7, 2);
    } else {
      SpawnWithGun(ex, ey, t, 15, 10);
    }
  } else if (t == 5) {
    if (difficulty == 0) {
      if (rand() % 2 == 0 || rand() % 3 == 0) SpawnWithGun(ex, ey, t, 7, 2);
    } else if (difficulty == 1) {
      if (rand() % 2 == 0) SpawnWithGun(ex, ey, t, 10, 5);
    } else {
      SpawnWithGun(ex, ey, t, 15, 10);
    }
  } else {
    SpawnEnemy(ex, ey, 32, 32, t, 10, 0);
  }
}

void DrawMapTile(int index, int x, int y) {
  // A piece number outside the sheet names nothing: the cell stays undrawn.
  if (index < 0 || index >= kMapChipCount) return;
  DrawImage(x, y, mapChips[index], 0);
}

void DrawMapAndSpawn() {
  int firstRow = scrollY / 16;
  int lastRow = (scrollY + 319) / 16;
  int firstColumn = scrollX / 16;
  int lastColumn = (scrollX + 239) / 16;
  for (int r = firstRow; r <= lastRow; r++) {
    if (r < 0 || r >= kMapRows) continue;
    for (int c = firstColumn; c <= lastColumn; c++) {
      if (c < 0 || c >= kMapColumns) continue;
      int x = 16 * c;
      int y = 16 * r - scrollY;
      int* cell = stageMap[c][r];
      DrawMapTile(cell[0], x - scrollX, y);
      // Records keep stage x, like everything else; only the drawing subtracts the camera.
      if (cell[1] != 0) {
        SpawnItem(x, y, 1);
        cell[1] = 0;
      }
      if (cell[2] != 0) {
        SpawnMapEnemy(cell[2], x, y);
        cell[2] = 0;
      }
    }
  }
}

static void RunBossApproach() {
  if (bossMusicStarted == 0) {
    bossMusicStarted = 1;
    PlayMusicFile("./data/boss.mp3", kPlayLoop);
  }
  warningTimer++;
  scrollY = 0;
  if (warningSoundStarted == 0) PlaySoundHandle(soundHandles[kSoundWarning], kPlayLoop, 1);
  warningSoundStarted = 1;
  if (warningTimer < 60) {
    warningRed += 30;
    if (warningRed > 255) warningRed = 0;
    if (warningFontTried == 0) {
      warningFontTried = 1;
      warningFont = CreateFontToHandle(nullptr, 30, -1, 0, -1, -1, 0, -1, -1);
    }
    DrawTextWithFont(72, 160, "WARNING", MakeColor(warningRed, 0, 0), warningFont, 0, 0);
    SetDefaultFontSize(16);
  } else {
    if (stage == 1) {
      SpawnBoss(120, -120, 160, 120, 25000);
    } else if (stage == 2) {
      SpawnBoss(120, -135, 172, 135, 30000);
    }
    StopSoundHandle(soundHandles[kSoundWarning]);
  }
}

void UpdateStageScroll() {
  scrollX = (int)(playerX - 120);
  if (scrollX < 0) scrollX = 0;

  if (4320 < scrollY && scrollY < 4480) {
    SetDefaultFontSize(16);
    DrawTextFormat(90, 160, MakeColor(255, 255, 255), "stage%d", stage);
  }

  if (scrollY > 0 && stageMusicStarted == 0) {
    stageMusicStarted = 1;
    PlayMusicFile(stage == 2 ? "./data/stage2.mp3" : "./data/stage1.mp3", kPlayLoop);
  }

  if (scrollY < 0) RunBossApproach();

  if (scrollX > 80) scrollX = 80;
  if (scrollY > 4480) scrollY = 4480;
  if (!paused) scrollY--;
}
