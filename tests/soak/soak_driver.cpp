#include "tests/soak/soak_driver.h"

#include <cstring>

#include "game/actor.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/title.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "scores/name_entry.h"
#include "tests/soak/score_table_check.h"
#include "tests/support/test_env.h"

namespace {

// splitmix64: the driver's own sequence, apart from the game's rand().
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
};

constexpr int kArrows[4] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
constexpr int kConfirms[2] = {kKeyZ, kKeySpace};
constexpr int kPauses[3] = {kKeyP, kKeyS, kKeyQ};
// Every key the game reads but Esc, which would end the run.
constexpr int kAnyKeys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyZ, kKeySpace,
                            kKeyX,  kKeyP,    kKeyS,    kKeyQ,     kKeyEnter};

// Keys held for a number of frames, then all released for a gap, so that a held key is also
// a new press the next time.
struct Segment {
  int keys[4];
  int count = 0;
  int hold = 0;
  int gap = 0;
  int scene = -1;  // where it was chosen
  void Add(int key) {
    if (count < 4) keys[count++] = key;
  }
};

class Driver {
 public:
  explicit Driver(uint64_t seed) : seed_(seed), random_{seed} {}

  // Sets the keys of the next pass. Keys held from another scene may run on into the next,
  // but not into the title, whose rule against the quit item they would not have kept.
  void HoldKeysForNextPass() {
    if ((segment_.hold == 0 && segment_.gap == 0) || (scene == kSceneTitle && segment_.scene != scene))
      Choose();
    TestReleaseAllKeys();
    if (segment_.hold > 0) {
      for (int i = 0; i < segment_.count; i++) TestSetKey(segment_.keys[i], true);
      segment_.hold--;
    } else {
      segment_.gap--;
    }
  }

  // Chosen at every sortie: an assisted game keeps at least two lives, so that random play
  // reaches the bosses, the results and the name entry; the others run out into a game over.
  // A run's first game is assisted for even seeds and not for odd ones, so that a few short
  // runs side by side see both ends.
  void BeginGame() {
    assisted_ = games_ == 0 ? seed_ % 2 == 0 : random_.Chance(50);
    games_++;
  }
  bool Assisted() const { return assisted_; }

 private:
  void Choose() {
    segment_ = Segment();
    segment_.scene = scene;
    switch (scene) {
      case kSceneTitle: ChooseTitle(); break;
      case kScenePlay: ChoosePlay(); break;
      case kSceneNameEntry: ChooseNameEntry(); break;
      default: ChooseMenu(); break;
    }
  }

  void Press(int key) {
    segment_.Add(key);
    segment_.hold = random_.Between(1, 4);
    segment_.gap = random_.Between(1, 4);
  }

  // Never the quit item: the kit cannot start again in this process. A confirm comes without
  // arrows, so the cursor cannot move onto that item in the same frame.
  void ChooseTitle() {
    const int roll = random_.Below(100);
    if (roll < 15) {
      segment_.gap = random_.Between(421, 700);  // idle long enough for the ranking
    } else if (roll < 50) {
      if (titleCursor == 2) {
        Press(kKeyUp);
      } else {
        Press(kConfirms[random_.Below(2)]);
      }
    } else if (roll < 60) {
      segment_.Add(kArrows[random_.Below(2)]);  // held: the cursor repeats
      segment_.hold = random_.Between(31, 80);
      segment_.gap = random_.Between(1, 4);
    } else {
      Press(kArrows[random_.Below(4)]);
    }
  }

  void ChooseMenu() {
    const int roll = random_.Below(100);
    if (roll < 30) {
      Press(kConfirms[random_.Below(2)]);
    } else if (roll < 75) {
      Press(kArrows[random_.Below(4)]);
    } else if (roll < 80) {
      segment_.Add(kArrows[random_.Below(4)]);
      segment_.hold = random_.Between(31, 60);
    } else if (roll < 88) {
      Press(kAnyKeys[random_.Below(sizeof kAnyKeys / sizeof kAnyKeys[0])]);
    } else {
      segment_.gap = random_.Between(1, 60);
    }
  }

  void ChooseNameEntry() {
    const int roll = random_.Below(100);
    if (nameLength == 3 && roll < 40) {
      Press(kKeyEnter);
    } else if (roll < 45) {
      Press(kConfirms[random_.Below(2)]);
    } else if (roll < 80) {
      Press(kArrows[random_.Below(4)]);
    } else if (roll < 90) {
      Press(kKeyX);
    } else {
      Press(kAnyKeys[random_.Below(sizeof kAnyKeys / sizeof kAnyKeys[0])]);
    }
  }

  // Flying: a direction held for a while, mostly firing; now and then a bomb or a pause, and
  // a paused game is soon resumed. With a boss up the ship mostly drifts under it.
  void ChoosePlay() {
    if (paused) {
      if (random_.Chance(50)) Press(kPauses[random_.Below(3)]);
      else segment_.gap = random_.Between(1, 30);
      return;
    }
    const int roll = random_.Below(1000);
    if (roll < 8) {
      Press(kPauses[random_.Below(3)]);
      return;
    }
    if (roll < 40) {
      Press(kKeyX);
      return;
    }
    const Actor* boss = (stage == 1 || stage == 2) ? &bosses[stage - 1] : nullptr;
    if (boss && boss->flag == 1 && random_.Chance(80)) {
      const double middle = boss->x + boss->w / 2.0 - playerW / 2.0;
      if (playerX < middle - 8) segment_.Add(kKeyRight);
      if (playerX > middle + 8) segment_.Add(kKeyLeft);
    } else {
      const int horizontal = random_.Below(3), vertical = random_.Below(3);
      if (horizontal == 1) segment_.Add(kKeyLeft);
      if (horizontal == 2) segment_.Add(kKeyRight);
      if (vertical == 1) segment_.Add(kKeyUp);
      if (vertical == 2) segment_.Add(kKeyDown);
    }
    if (random_.Chance(85)) segment_.Add(kConfirms[random_.Below(2)]);
    segment_.hold = random_.Between(4, 40);
    segment_.gap = random_.Chance(20) ? random_.Between(1, 10) : 0;
  }

  uint64_t seed_;
  Random random_;
  Segment segment_;
  bool assisted_ = false;
  int games_ = 0;
};

// FNV-1a over whole values.
uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 0x100000001B3ull; }

uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Every frame's scene and play counters, and every tenth frame's whole playfield (reading
// every pixel of every frame would take most of the soak's time).
uint64_t HashFrame(uint64_t hash, long frame) {
  for (uint64_t v : {(uint64_t)scene, (uint64_t)score, (uint64_t)lives, (uint64_t)bombs, (uint64_t)stage,
                     (uint64_t)scrollY, Bits(playerX), Bits(playerY)})
    hash = Mix(hash, v);
  if (frame % 10 == 0)
    for (int y = 0; y < 320; y++)
      for (int x = 0; x < 240; x++) hash = Mix(hash, TestGetPixel(kVisibleScreen, x, y));
  return hash;
}

// The table on disk, or false with the fault noted.
bool ReadTable(RankingEntry* table, SoakFigures* figures, long frame) {
  std::string why;
  if (ParseScoreTable(ReadFileText("data/score.dat"), table, &why)) return true;
  if (figures->fault.empty())
    figures->fault = "frame " + std::to_string(frame) + ": data/score.dat: " + why;
  return false;
}

// After a committed name: the file is a valid table, and holds the new entry when its score
// beat the table's last.
void CheckCommittedName(const RankingEntry* before, SoakFigures* figures, long frame) {
  figures->nameEntries++;
  RankingEntry after[kRankingSize];
  if (!ReadTable(after, figures, frame)) return;
  if (score <= before[kRankingSize - 1].score) return;
  for (const RankingEntry& e : after)
    if (e.score == score && std::strncmp(e.name, nameBuffer, 3) == 0) return;
  if (figures->fault.empty())
    figures->fault = "frame " + std::to_string(frame) + ": " + nameBuffer + " " +
                     std::to_string(score) + " is missing from the table";
}

}  // namespace

SoakFigures RunSoak(uint64_t seed, long frames) {
  SoakFigures figures;
  Random setup{seed ^ 0xA5A5A5A5u};
  TestSetMessageBoxAnswer(setup.Chance(50) ? kMessageBoxYes : kMessageBoxNo);
  TestSetTickCount(static_cast<unsigned int>(setup.Next()));
  TestReleaseAllKeys();
  if (StartGame() != 0) {
    figures.fault = "the kit did not start";
    return figures;
  }
  Driver driver(seed);
  uint64_t trace = 0xCBF29CE484222325ull;
  RankingEntry before[kRankingSize] = {};
  int lastScene = -1;
  int committed = 0;
  for (long frame = 0; frame < frames; frame++) {
    driver.HoldKeysForNextPass();
    if (scene == kScenePlay && driver.Assisted() && lives < 2) lives = 2;
    const int ran = scene;
    if (!RunLoopPass()) {
      figures.fault = "frame " + std::to_string(frame) + ": the main loop ended";
      break;
    }
    figures.frames++;
    if (ran >= 0 && ran < kSceneCount) figures.sceneFrames[ran]++;
    if (scene != lastScene && scene >= 0 && scene < kSceneCount) {
      figures.sceneEntries[scene]++;
      if (scene == kScenePlay && lastScene == kSceneSortie && stage == 1) {
        figures.games++;
        driver.BeginGame();
      }
      if (scene == kSceneNameEntry) ReadTable(before, &figures, frame);
      lastScene = scene;
    }
    if (scene == kSceneNameEntry && nameCommitted == 1 && committed == 0)
      CheckCommittedName(before, &figures, frame);
    committed = scene == kSceneNameEntry ? nameCommitted : 0;
    trace = HashFrame(trace, frame);
  }
  figures.trace = trace;
  // Ended as a player ends it: Esc, then the kit shut down.
  TestReleaseAllKeys();
  TestSetKey(kKeyEscape, true);
  RunLoopPass();
  EndKit();
  return figures;
}

std::string ScenesMissed(const SoakFigures& figures) {
  std::string missed;
  for (int s = 0; s < kSceneCount; s++) {
    if (figures.sceneEntries[s] > 0) continue;
    if (!missed.empty()) missed += ", ";
    missed += std::to_string(s);
  }
  return missed;
}
