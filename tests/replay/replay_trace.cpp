#include "tests/replay/replay_trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

namespace {

const char* const kSceneNames[9] = {"play",    "gameover", "title",   "options",  "sortie",
                                    "results", "shipselect", "ranking", "nameentry"};

// Sound handles to the file they were loaded from, so the trace names sounds, not numbers.
std::map<int, std::string> soundNames;

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "./data/b.wav" -> "b": every sound file of the game has a name of its own.
std::string SoundFileName(const std::string& path) {
  std::string name = BaseName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SoundName(int handle) {
  auto found = soundNames.find(handle);
  return found == soundNames.end() ? "?" + std::to_string(handle) : found->second;
}

// FNV-1a over the pixels of the whole visible screen and then over the frame's calls, folded to
// 24 bits: a difference of a frame slips through once in 16 million, and a real fault shows in
// many frames.
uint64_t Fnv(uint64_t hash, uint32_t value) { return (hash ^ value) * 1099511628211ull; }

std::string FrameHash(const std::string& calls) {
  const int w = TestScreenWidth(), h = TestScreenHeight();
  uint64_t hash = 1469598103934665603ull;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) hash = Fnv(hash, TestGetPixel(kVisibleScreen, x, y));
  for (char ch : calls) hash = Fnv(hash, static_cast<unsigned char>(ch));
  char text[16];
  std::snprintf(text, sizeof text, "%06" PRIx32, static_cast<uint32_t>((hash ^ (hash >> 32)) & 0xffffff));
  return text;
}

// Sounds of nearly every play frame (shot, hit, explosion, the warning's stop): kept in the
// hash only, so the golden file stays small.
bool InHashOnly(const std::string& word) {
  return word == "+syu" || word == "+bi" || word == "+b" || word == "-ui-n";
}

// The calls made since the last capture as short words, in order: "+sound" played once with
// restart ("+sound/type/restart" otherwise), "-sound" stopped, "M:piece/type" and "M-" for the
// music; loads are counted, not listed. `all` gets every word, `listed` those worth a line.
void TakeCalls(std::string* all, std::string* listed) {
  std::vector<std::string> words;
  int loads = 0;
  for (const KitCall& c : TestCalls()) {
    std::string word;
    if (c.op == "LoadSound") {
      soundNames[c.handle] = SoundFileName(c.path);
      loads++;
    } else if (c.op == "LoadImageFile" || c.op == "LoadTiledImage") {
      loads++;
    } else if (c.op == "PlaySoundHandle") {
      word = "+" + SoundName(c.handle);
      if (c.playType != kPlayOnce || c.restart != 1)
        word += "/" + std::to_string(c.playType) + "/" + std::to_string(c.restart);
    } else if (c.op == "StopSoundHandle") {
      word = "-" + SoundName(c.handle);
    } else if (c.op == "PlayMusicFile") {
      word = "M:" + BaseName(c.path) + "/" + std::to_string(c.playType);
    } else if (c.op == "StopMusicFile") {
      word = "M-";
    } else if (c.op == "MessageBoxA") {
      word = "ask";
    } else if (c.op == "StartKit" || c.op == "EndKit") {
      word = c.op;
    }
    if (!word.empty()) words.push_back(word);
  }
  if (loads > 0) words.push_back("load:" + std::to_string(loads));
  TestClearCalls();
  all->clear();
  listed->clear();
  // Runs of one word are written once with "*N".
  for (size_t i = 0; i < words.size();) {
    size_t run = 1;
    while (i + run < words.size() && words[i + run] == words[i]) run++;
    const std::string word = run > 1 ? words[i] + "*" + std::to_string(run) : words[i];
    *all += " " + word;
    if (!InHashOnly(words[i])) *listed += " " + word;
    i += run;
  }
}

// The screen mode the game asked for, as the kit logs it at its start.
std::string ScreenMode() {
  std::istringstream log(ReadFileText("Log.txt"));
  std::string line;
  while (std::getline(log, line)) {
    const size_t at = line.find("Screen mode ");
    if (at != std::string::npos) {
      std::string mode = line.substr(at + 12);
      for (char& ch : mode)
        if (ch == ' ') ch = '_';
      return mode;
    }
  }
  return "none";
}

// build/replay-out, or where VORLENIX_REPLAY_OUT says (the reference build of
// tools/replay-expected.sh writes into the working build's folder).
std::string OutDir() {
  const char* wanted = std::getenv("VORLENIX_REPLAY_OUT");
  const std::string dir = wanted && *wanted ? wanted : VORLENIX_REPLAY_OUT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

const char* SceneName(int scene) { return scene >= 0 && scene < 9 ? kSceneNames[scene] : "unknown"; }

std::string ReplayTrace::GoldenPath() const {
  return std::string(VORLENIX_REPLAY_GOLDEN_DIR) + "/" + case_ + ".txt";
}

bool ReplayTrace::Begin(const std::string& caseName, std::string* message) {
  case_ = caseName;
  const char* record = std::getenv("VORLENIX_REPLAY_RECORD");
  recording_ = record && std::string(record) == "1";
  const char* dump = std::getenv("VORLENIX_REPLAY_DUMP_FRAME");
  if (dump && *dump) dumpFrame_ = std::atoi(dump);
  if (recording_ || dumpFrame_ >= 0) return true;

  std::ifstream in(GoldenPath());
  if (!in) {
    *message = "no golden file " + GoldenPath() + "; record it with tools/record-replay.sh";
    return false;
  }
  // Lines: "#" comments, "@scene" starts a scene, "<hash>[ calls]" one frame, and a trailing
  // " *N" makes it N frames.
  std::string line, scene = "?";
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      scene = line.substr(1);
      continue;
    }
    int repeat = 1;
    const size_t star = line.rfind(" *");
    if (star != std::string::npos) {
      repeat = std::atoi(line.c_str() + star + 2);
      line.erase(star);
    }
    for (int i = 0; i < repeat; i++) expected_.push_back({scene, line});
  }
  return true;
}

bool ReplayTrace::Take(const std::string& scene, const std::string& text, const std::string& calls) {
  if (failed_) return false;
  const int frame = static_cast<int>(actual_.size());
  actual_.push_back({scene, text});
  if (frame == dumpFrame_) {
    const std::string path = OutDir() + "/" + case_ + "-" + std::to_string(frame) + "-expected.png";
    TestSavePng(kVisibleScreen, path.c_str());
    std::printf("[ replay ] expected screen of %s frame %d (%s): %s\n", case_.c_str(), frame, scene.c_str(),
                path.c_str());
  }
  if (recording_ || dumpFrame_ >= 0) return true;

  const bool beyond = frame >= static_cast<int>(expected_.size());
  if (!beyond && expected_[frame].scene == scene && expected_[frame].text == text) return true;

  int into = 0;
  while (into < frame && actual_[frame - 1 - into].scene == scene) into++;
  const std::string png = OutDir() + "/" + case_ + "-" + std::to_string(frame) + "-actual.png";
  TestSavePng(kVisibleScreen, png.c_str());
  std::ostringstream m;
  m << "replay " << case_ << " differs first at frame " << frame << ", frame " << into << " of scene " << scene
    << "\n  expected: "
    << (beyond ? std::string("(the golden replay ended before this frame)")
               : "@" + expected_[frame].scene + " " + expected_[frame].text)
    << "\n  actual:   @" << scene << " " << text << "\n  its calls, with the sounds kept in the hash only:"
    << (calls.empty() ? std::string(" none") : calls) << "\n  actual screen: " << png
    << "\n  expected screen: tools/replay-expected.sh " << case_ << " " << frame
    << "\n  a change meant to alter what a player sees or hears: tools/record-replay.sh";
  message_ = m.str();
  failed_ = true;
  return false;
}

bool ReplayTrace::CaptureStart() {
  std::string all, listed;
  TakeCalls(&all, &listed);
  const std::string mode = " mode:" + ScreenMode();
  return Take("start", FrameHash(mode + all) + mode + listed, mode + all);
}

bool ReplayTrace::Capture(int sceneRan) {
  std::string all, listed;
  TakeCalls(&all, &listed);
  return Take(SceneName(sceneRan), FrameHash(all) + listed, all);
}

bool ReplayTrace::Finish() {
  if (failed_) return false;
  if (dumpFrame_ >= 0) return true;
  if (recording_) {
    std::ofstream out(GoldenPath(), std::ios::binary);
    out << "# Golden replay " << case_ << ": per frame the hash of the visible screen and the sound, music\n"
        << "# and kit calls made in it; \"@scene\" starts a scene, \" *N\" repeats a frame N times.\n"
        << "# Re-record with tools/record-replay.sh after a change meant to alter what is seen or heard.\n";
    std::string scene;
    for (size_t i = 0; i < actual_.size();) {
      size_t run = 1;
      while (i + run < actual_.size() && actual_[i + run].scene == actual_[i].scene &&
             actual_[i + run].text == actual_[i].text)
        run++;
      if (actual_[i].scene != scene) {
        scene = actual_[i].scene;
        out << "@" << scene << "\n";
      }
      out << actual_[i].text;
      if (run > 1) out << " *" << run;
      out << "\n";
      i += run;
    }
    std::printf("[ replay ] recorded %s: %zu frames\n", GoldenPath().c_str(), actual_.size());
    return static_cast<bool>(out);
  }
  if (actual_.size() < expected_.size()) {
    const size_t frame = actual_.size();
    std::ostringstream m;
    m << "replay " << case_ << " ended at frame " << frame << " (scene "
      << (actual_.empty() ? std::string("none") : actual_.back().scene) << ") but the golden replay goes on to frame "
      << expected_.size() << ", next @" << expected_[frame].scene << " " << expected_[frame].text;
    message_ = m.str();
    failed_ = true;
    return false;
  }
  return true;
}
