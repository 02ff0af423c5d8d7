// The stage loader: images, sounds, the reset of pools and play state, the map files and
// the high-score table.
#include "game/stage_loader.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "game/actor.h"
#include "game/play_state.h"
#include "kit/kit.h"
#include "scores/ranking.h"

namespace {

struct ImageSlot {
  const char* path;
  int* handle;
};

// Load order of the images.
const ImageSlot kImages[] = {
    {"./data/ITEM02.png", &itemImage},
    {"./data/bomb.png", &bombImage},
    {"./data/jikidetect0.png", &shipSelectBlinkImage},
    {"./data/jikidetect1.png", &shipSelectImage0},
    {"./data/jikidetect2.png", &shipSelectImage1},
    {"./data/back.png", &rankingBackImage},
    {"./data/back2.png", &overlayImage},
    {"./data/chara_.png", &playerImage},
    {"./data/bullet.png", &bulletImage},
    {"./data/Enemy.png", &enemyImage},
    {"./data/bakuhatsu.png", &explosionImage},
    {"./data/zanki.png", &livesImage},
    {"./data/title.png", &titleImage},
    {"./data/syutugeki.png", &sortieImage},
    {"./data/skyship.png", &bossImage1},
    {"./data/skyship02.png", &bossImage2},
};

// Sound slots in order; the options' sound test plays them by index.
const char* const kSoundPaths[kSoundCount] = {
    "./data/b.wav",    "./data/bi.wav",  "./data/ui-n.wav", "./data/bom.wav",
    "./data/menu.wav", "./data/syu.mp3", "./data/pnt.wav",
};

const char* const kStage1Maps[kMapLayers] = {"./data/mapdata01.txt", "./data/mapdata02.txt",
                                              "./data/mapdata03.txt"};
const char* const kStage2Maps[kMapLayers] = {"./data/stage2_01.txt", "./data/stage2_02.txt",
                                              "./data/stage2_03.txt"};

constexpr int kMapValues = kMapColumns * kMapRows;

// Every load makes 16 images and 3250 pieces; the kit holds a limited number, so the handles
// of the previous load go back before new ones are made.
void ReleaseResources() {
  for (const ImageSlot& slot : kImages) {
    if (*slot.handle != -1) DeleteImage(*slot.handle);
    *slot.handle = -1;
  }
  for (int i = 0; i < kMapChipCount; i++) {
    if (mapChips[i] != -1) DeleteImage(mapChips[i]);
    mapChips[i] = -1;
  }
  for (int i = 0; i < kSoundCount; i++) {
    if (soundHandles[i] != -1) DeleteSound(soundHandles[i]);
    soundHandles[i] = -1;
  }
}

void LoadResources() {
  for (const ImageSlot& slot : kImages) *slot.handle = LoadImageFile(slot.path, 0);
  LoadTiledImage("./data/mapchip.bmp", kMapChipCount, 26, 125, 16, 16, mapChips, 0);
  for (int i = 0; i < kSoundCount; i++) soundHandles[i] = LoadSound(kSoundPaths[i], 3, -1);
}

void ResetPools() {
  for (Actor& b : Tama) b.flag = 0;
  for (Actor& e : enemies) {
    e.flag = 0;
    e.x = 0;
    e.y = 0;
  }
  for (Actor& e : explosions) {
    e.flag = 0;
    e.x = 0;
    e.y = 0;
  }
  for (Actor& it : items) it.flag = 0;
  // Each boss begins in its entry phase with its counters at 0.
  for (Actor& b : bosses) {
    b.flag = 0;
    b.x = 0;
    b.y = 0;
    b.timer = 0;
    b.delay = 0;
    b.frame = 0;
    b.radius = 0;
    b.sweep = 0;
  }
  bombBlast.flag = 0;
}

void ResetPlayState() {
  playerX = 128.0;
  playerY = 320.0;
  playerW = 32;
  playerH = 32;
  moveX = 2;
  moveY = 2;
  tilt = 0;
  playerHit = 0;
  // A fresh invulnerable period; a death sequence cut short leaves no count behind.
  invulnerable = 1;
  invulnerableTimer = 0;
  deathTimer = 0;
  weapon = 0;
  bombs = 7;
  bombing = 0;
  bombSoundPlayed = 0;
  scrollX = 0;
  scrollY = 4480;
  warningTimer = 0;
  bossMusicStarted = 0;
  warningSoundStarted = 0;
  bossDown = 0;
  stageClear = 0;
  resultsStarted = 0;
  tallyDone = 0;
  resultsTimer = 0;
  nameEntryMusicStarted = 0;
  sortieX = 104;
  sortieY = 256;
  sortieScroll = 320;
}

// Reads one integer the way "%d," does: white space skipped, an optional sign and digits,
// then a comma right after the digits consumed. Returns 0 at the end of the file or at text
// that is no integer (atEnd tells which). Values beyond int are held at its limits.
int ReadMapValue(FILE* f, int* value, int* atEnd) {
  int c = fgetc(f);
  while (c != EOF && isspace(c)) c = fgetc(f);
  *atEnd = (c == EOF);
  if (c == EOF) return 0;
  int negative = 0;
  if (c == '-' || c == '+') {
    negative = (c == '-');
    c = fgetc(f);
  }
  if (c == EOF || !isdigit(c)) return 0;
  long long v = 0;
  while (c != EOF && isdigit(c)) {
    if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (c - '0');
    c = fgetc(f);
  }
  if (c != ',' && c != EOF) ungetc(c, f);
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  *value = static_cast<int>(v);
  return 1;
}

}  // namespace

void ReadMapFile(const char* path, int layer) {
  if (layer < 0 || layer >= kMapLayers) return;
  int read = 0;
  // A missing file leaves the whole layer 0; the kit's log already names it.
  FILE* f = OpenGameFile(path, "r");
  if (f != nullptr) {
    int value = 0;
    int atEnd = 0;
    while (read < kMapValues && ReadMapValue(f, &value, &atEnd)) {
      stageMap[read % kMapColumns][read / kMapColumns][layer] = value;
      read++;
    }
    fclose(f);
    if (read < kMapValues) {
      char line[512];
      snprintf(line, sizeof line, "%s: %s after %d of %d map values; the rest read as 0", path,
               atEnd ? "file ends" : "text that is no integer", read, kMapValues);
      LogLine(line);
    }
  }
  for (int k = read; k < kMapValues; k++) stageMap[k % kMapColumns][k / kMapColumns][layer] = 0;
}

void LoadStage(int nextStage) {
  if (nextStage == 0) {
    stage = 1;
    score = 0;
    lives = 5;
    difficulty = 2;
    scene = kSceneTitle;
  } else {
    stage = stage + 1;
    scene = kScenePlay;
  }

  ReleaseResources();
  LoadResources();
  ResetPools();
  ResetPlayState();

  // Only stages 1 and 2 exist; the results of stage 2 never ask for a further stage.
  const char* const* maps = (stage == 1) ? kStage1Maps : kStage2Maps;
  for (int layer = 0; layer < kMapLayers; layer++) ReadMapFile(maps[layer], layer);

  LoadRankingTable();
}
