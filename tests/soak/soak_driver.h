// The soak: whole sessions of the real main loop on the headless kit, driven by seeded random
// keys through every scene. A seed fixes everything the run does (the start-up answer, the
// game's random seed and every key), so a run is repeated exactly by its seed.
#pragma once

#include <cstdint>
#include <string>

#include "game/play_state.h"

constexpr int kSceneCount = 9;

struct SoakFigures {
  long frames = 0;                  // passes of the main loop that ran
  long sceneFrames[kSceneCount] = {};
  int sceneEntries[kSceneCount] = {};
  int games = 0;                    // sorties flown
  int nameEntries = 0;              // names committed, each followed by a table check
  uint64_t trace = 0;               // hash of every frame's scene and counters, and of the screens
  std::string fault;                // the first fault seen, empty when none
};

// Runs one session in the current working directory (which must hold ./data/) for the given
// number of frames, then ends it with Esc and EndKit as the program does. The kit can start
// once per process, so this is one run per process.
SoakFigures RunSoak(uint64_t seed, long frames);

// Scenes the run never entered, as their numbers ("" when every scene was reached).
std::string ScenesMissed(const SoakFigures& figures);
