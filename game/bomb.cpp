// The bomb: destroys every enemy on each frame it is in effect, clears enemy bullets, hurts the
// boss, and plays its blast picture.
#include "game/bomb.h"

#include <cstdlib>

#include "game/actor.h"
#include "game/bosses.h"
#include "game/debug_log.h"
#include "game/play_state.h"
#include "kit/kit.h"

void ApplyBomb() {
  if (bombing != 1) {
    // Re-arms the sound between bombs, so it plays once per bomb although this runs on each frame.
    bombSoundPlayed = 0;
    return;
  }
  if (bombSoundPlayed == 0) {
    PlaySoundHandle(soundHandles[kSoundBomb], 1, 1);
    bombSoundPlayed = 1;
  }
  Actor* boss = CurrentBoss();
  for (int i = 0; i < kEnemyCount; i++) {
    Actor& e = enemies[i];
    if (e.flag != 1) continue;
    e.flag = 0;
    SpawnExplosion(e.x, e.y, 5, 0);
    for (int j = 0; j < kBulletCount; j++) {
      // Kind 0 is the player's own shots, which survive the bomb.
      if (Tama[j].flag == 1 && Tama[j].kind != 0) {
        AppendDebugLog("Tama[j].flag==1 && Tama[j].kind!=0\n");
        Tama[j].flag = 0;
      }
    }
    PlaySoundHandle(soundHandles[kSoundExplosion], 1, 1);
    if (boss && boss->flag == 1) {
      // Taken once per enemy destroyed in this pass: three live enemies cost the boss 15000.
      boss->hp -= 5000;
      if (boss->hp < 0) {
        int r1 = rand();
        int r2 = rand();
        SpawnExplosion(boss->x + (r2 % 90) + 90, boss->y + (r1 % 45) + 45, 5, 0);
        // RunBossDeath takes over from this flag.
        bossDown = 1;
      }
    }
    score += 100;
  }
}

void TriggerBombBlast() {
  if (bombing == 1) StartBombBlast(playerX - scrollX - 120, playerY - 240, 20);
}

// Drawing is also the bomb's clock: with a delay of 20 each of the nine pictures lasts 21 unpaused
// calls, so after 189 the blast is freed and bombing returns to 0, which stops ApplyBomb.
void DrawBombBlast() {
  if (bombBlast.flag != 1) return;
  DrawImagePart((int)(bombBlast.x - scrollX), (int)bombBlast.y, bombBlast.frame * 240, 0, 240, 240,
                bombImage, 1, 0);
  if (paused == 0) bombBlast.timer += 1;
  if (bombBlast.timer > bombBlast.delay) {
    bombBlast.frame += 1;
    bombBlast.timer = 0;
    if (bombBlast.frame > 8) {
      bombBlast.flag = 0;
      bombBlast.frame = 0;
      bombing = 0;
    }
  }
}
