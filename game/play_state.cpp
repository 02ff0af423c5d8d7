/*
 * Gives the shared globals their storage and their values before the first stage load. The scene
 * routines pass state to one another through them rather than through arguments. LoadStage then
 * sets the scene, the ship and the stage counters and fills the map and the handles. What it
 * leaves alone, such as spreadRight and fireWait, carries over from stage to stage.
 */
#include "game/play_state.h"

int scene = 0;
int fullScreen = 0;

int score = 0;
int lives = 0;
int bombs = 0;
int stage = 0;
int difficulty = 0;
int scrollX = 0;
int scrollY = 0;
int weapon = 0;
int paused = 0;
int invulnerable = 0;

double playerX = 0;
double playerY = 0;
int playerW = 0;
int playerH = 0;
int moveX = 0;
int moveY = 0;
int shipType = 0;
int tilt = 0;
int flameFrame = 0;
int fireWait = 0;
int spreadRight = 90;
int spreadLeft = 90;
int missileCount = 0;
int invulnerableTimer = 0;
int playerHit = 0;
int deathTimer = 0;
int riseCycle = 0;
int riseStep = 0;

int bombing = 0;
int bombSoundPlayed = 0;

int warningTimer = 0;
int stageMusicStarted = 0;
int bossMusicStarted = 0;
int warningSoundStarted = 0;
int warningRed = 0;
int warningFont = -1;

int bossDown = 0;
int stageClear = 0;
int circleAngle = 0;
int sweepToggle = 0;
int bossFlash = 0;
int bossDeathTimer = 0;
int bossBlastTimer = 0;

int salvoCount = 0;
int bigGunClock = 0;

int itemFrame = 0;
int itemTick = 0;
int homingTarget = 0;
int accelCount = 0;

int clearScore = 0;
int lifeBonus = 0;
int bossBonus = 5000;
int resultsStarted = 0;
int resultsTimer = 0;
int tallyDone = 0;
int nameEntryMusicStarted = 0;

int sortieX = 0;
int sortieY = 0;
int sortieScroll = 0;

int stageMap[kMapColumns][kMapRows][kMapLayers];
int mapChips[kMapChipCount];

// -1 tells ReleaseResources that there is nothing to delete on the first load.
int itemImage = -1;
int bombImage = -1;
int shipSelectBlinkImage = -1;
int shipSelectImage0 = -1;
int shipSelectImage1 = -1;
int rankingBackImage = -1;
int overlayImage = -1;
int playerImage = -1;
int bulletImage = -1;
int enemyImage = -1;
int explosionImage = -1;
int livesImage = -1;
int titleImage = -1;
int sortieImage = -1;
int bossImage1 = -1;
int bossImage2 = -1;

// Every slot needs its own -1; entries left out would be 0, which ReleaseResources takes for a
// loaded sound.
int soundHandles[kSoundCount] = {-1, -1, -1, -1, -1, -1, -1};
