// Falling weapon items: fall and kind change, drawing with the shared animation, pick-up.
#include "game/items.h"

#include "game/actor.h"
#include "game/play_state.h"
#include "kit/kit.h"

void MoveItems() {
  for (int i = 0; i < kItemCount; i++) {
    Actor& it = items[i];
    if (it.flag != 1) continue;
    it.y += 2;
    // Each record has its own count; a swap leaves it at 1, so the next swap comes 61 calls later.
    if (itemBlink[i] > 60) {
      itemBlink[i] = 0;
      if (it.kind == 1) {
        it.kind = 2;
      } else if (it.kind == 2) {
        it.kind = 1;
      }
    }
    itemBlink[i] += 1;
    if (it.y > 320) it.flag = 0;
  }
}

void DrawItems() {
  for (int i = 0; i < kItemCount; i++) {
    const Actor& it = items[i];
    if (it.flag != 1) continue;
    DrawImagePart((int)(it.x - scrollX), (int)it.y, itemFrame * 32, (it.kind - 1) * 32, 32, 32, itemImage,
                  1, 0);
  }
  // Outside the loop, so one animation serves all items: its tick advances once per call however
  // many are live, and the pictures cycle from 0 to 6.
  if (itemTick % 5 == 0) itemFrame += 1;
  itemTick += 1;
  if (itemTick > 120) itemTick = 0;
  if (itemFrame > 6) itemFrame = 0;
}

void CollectItems() {
  for (int i = 0; i < kItemCount; i++) {
    Actor& it = items[i];
    if (it.flag != 1) continue;
    if (!(it.x + 32 > playerX && playerX + 32 > it.x && it.y + 32 > playerY && playerY + 32 > it.y)) {
      continue;
    }
    it.flag = 0;
    // The kind showing at the moment of touch decides the weapon.
    weapon = it.kind;
    DrawRect(0, 0, 240, 320, MakeColor(255, 255, 255), 1);
  }
}
