// Scene 5: the ship glides to rest, the life and boss bonuses are tallied into the score,
// then the next stage or the name entry follows.
#include "game/stage_results.h"

#include "game/play_state.h"
#include "game/stage_loader.h"
#include "kit/kit.h"

static void GlideToRest() {
  if (playerX < 192) {
    playerX += 1;
  } else if (playerX > 192) {
    playerX -= 1;
  }
  if (playerY < 256) {
    playerY += 1;
  } else if (playerY > 256) {
    playerY -= 1;
  }
}

static void RunTally() {
  int white = MakeColor(255, 255, 255);
  SetBlendMode(kBlendAlpha, 128);
  DrawImage(0, 0, overlayImage, 1);
  SetBlendMode(kBlendNone, 255);
  if (resultsTimer > 60) DrawTextFormat(23, 120, white, "残機数ボーナス=%d", lifeBonus);
  if (resultsTimer > 120) DrawTextFormat(23, 140, white, "ボス破壊ボーナス=%d", bossBonus);
  if (resultsTimer > 180) {
    if (score >= clearScore + (lives + 5) * 1000) {
      tallyDone = 1;
      resultsTimer = 0;
    } else if (resultsTimer % 5 == 0) {
      if (lifeBonus > 0) {
        lifeBonus -= 100;
        score += 100;
      }
      if (bossBonus > 0) {
        bossBonus -= 100;
        score += 100;
      }
      PlaySoundHandle(soundHandles[kSoundTally], kPlayOnce, 1);
    }
    DrawTextFormat(23, 160, white, "合計=スコア(%07d)", score);
  }
  resultsTimer++;
}

static void LeaveResults() {
  bossBonus = 5000;
  if (stage == 2) {
    scene = kSceneNameEntry;
    if (nameEntryMusicStarted == 0) {
      StopMusicFile();
      nameEntryMusicStarted = 1;
      PlayMusicFile("./data/scoreattack.mp3", kPlayLoop);
    }
  } else {
    stageMusicStarted = 0;
    LoadStage(1);
  }
}

void RunStageResults() {
  if (resultsStarted == 0) {
    resultsStarted = 1;
    clearScore = score;
    lifeBonus = lives * 1000;
  }
  if (stageClear != 1) return;
  GlideToRest();
  if (playerX != 192 || playerY != 256) return;
  // The tally ends on one frame and leads on only on the next.
  if (tallyDone == 0) {
    RunTally();
  } else {
    LeaveResults();
  }
}
