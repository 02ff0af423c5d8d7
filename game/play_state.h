// State shared across the game's routines: the scene, the play counters, the ship, the
// stage map and every image and sound handle. Defined in play_state.cpp.
#pragma once

// Scenes of the main loop.
constexpr int kScenePlay = 0;
constexpr int kSceneGameOver = 1;
constexpr int kSceneTitle = 2;
constexpr int kSceneOptions = 3;
constexpr int kSceneSortie = 4;
constexpr int kSceneResults = 5;
constexpr int kSceneShipSelect = 6;
constexpr int kSceneRanking = 7;
constexpr int kSceneNameEntry = 8;

extern int scene;
extern int fullScreen;

// Play state.
extern int score;
extern int lives;
extern int bombs;
extern int stage;
extern int difficulty;  // 0 Easy, 1 Normal, 2 Hard
extern int scrollX;
extern int scrollY;
extern int weapon;      // 0 none, 1 homing, 2 accelerating missiles
extern int paused;
extern int invulnerable;

// The ship.
extern double playerX;
extern double playerY;
extern int playerW;
extern int playerH;
extern int moveX;
extern int moveY;
extern int shipType;
extern int tilt;
extern int flameFrame;
extern int fireWait;
extern int spreadRight;
extern int spreadLeft;
extern int missileCount;
extern int invulnerableTimer;
extern int playerHit;
extern int deathTimer;
extern int riseCycle;
extern int riseStep;

// The bomb.
extern int bombing;
extern int bombSoundPlayed;

// Scrolling and the boss approach.
extern int warningTimer;
extern int stageMusicStarted;
extern int bossMusicStarted;
extern int warningSoundStarted;
extern int warningRed;
extern int warningFont;  // -1 until the first banner frame creates it

// Bosses.
extern int bossDown;
extern int stageClear;
extern int circleAngle;
extern int sweepToggle;
extern int bossFlash;
extern int bossDeathTimer;
extern int bossBlastTimer;

// Enemies' shared gun clocks.
extern int salvoCount;
extern int bigGunClock;

// Items and missiles.
extern int itemFrame;
extern int itemTick;
extern int homingTarget;
extern int accelCount;

// Stage results.
extern int clearScore;
extern int lifeBonus;
extern int bossBonus;
extern int resultsStarted;
extern int resultsTimer;
extern int tallyDone;
extern int nameEntryMusicStarted;

// Sortie.
extern int sortieX;
extern int sortieY;
extern int sortieScroll;

// The stage map: column, row, layer (0 map piece, 1 item, 2 enemy type).
constexpr int kMapColumns = 20;
constexpr int kMapRows = 300;
constexpr int kMapLayers = 3;
constexpr int kMapChipCount = 3250;
extern int stageMap[kMapColumns][kMapRows][kMapLayers];
extern int mapChips[kMapChipCount];

// Image handles, -1 until loaded.
extern int itemImage;
extern int bombImage;
extern int shipSelectBlinkImage;
extern int shipSelectImage0;
extern int shipSelectImage1;
extern int rankingBackImage;
extern int overlayImage;
extern int playerImage;
extern int bulletImage;
extern int enemyImage;
extern int explosionImage;
extern int livesImage;
extern int titleImage;
extern int sortieImage;
extern int bossImage1;
extern int bossImage2;

// Sound effects by slot.
constexpr int kSoundExplosion = 0;  // ./data/b.wav
constexpr int kSoundHit = 1;        // ./data/bi.wav
constexpr int kSoundWarning = 2;    // ./data/ui-n.wav
constexpr int kSoundBomb = 3;       // ./data/bom.wav
constexpr int kSoundMenu = 4;       // ./data/menu.wav
constexpr int kSoundShot = 5;       // ./data/syu.mp3
constexpr int kSoundTally = 6;      // ./data/pnt.wav
constexpr int kSoundCount = 7;
extern int soundHandles[kSoundCount];
