// The trace of a replayed game: for every frame the scene that ran, a hash of the visible screen
// and the sound, music and kit calls the frame made, compared as it goes with the golden file
// tests/replay/golden/<case>.txt, or written there when recording.
//
// Modes, chosen by the environment of the test run:
// - default: compare; the first difference is a test failure naming the scene and the frame, and
//   the actual screen of that frame is saved as a PNG under build/replay-out/;
// - VORLENIX_REPLAY_RECORD=1: write the golden file anew (tools/record-replay.sh);
// - VORLENIX_REPLAY_DUMP_FRAME=N: save the screen of frame N as <case>-N-expected.png in
//   build/replay-out/ (or $VORLENIX_REPLAY_OUT) and compare nothing (tools/replay-expected.sh runs this on the code the golden file was
//   recorded with).
#pragma once

#include <string>
#include <vector>

class ReplayTrace {
 public:
  // Reads the golden file (unless recording). Returns false with a message when it cannot.
  bool Begin(const std::string& caseName, std::string* message);
  // Takes the frame just run: `sceneRan` is the scene that ran in it. Returns false once the
  // trace differs from the golden file; Message() then says where.
  bool Capture(int sceneRan);
  // The pseudo-frame of start-up (question box, screen mode, loading text), before any pass.
  bool CaptureStart();
  // At the end of the script: checks that the golden file has no frames left, or writes it.
  bool Finish();

  bool Failed() const { return failed_; }
  const std::string& Message() const { return message_; }
  int Frames() const { return static_cast<int>(actual_.size()); }

 private:
  struct Entry {
    std::string scene;
    std::string text;  // hash and the calls worth listing
  };
  bool Take(const std::string& scene, const std::string& text, const std::string& calls);
  std::string GoldenPath() const;

  std::string case_;
  bool recording_ = false;
  int dumpFrame_ = -1;
  std::vector<Entry> expected_;
  std::vector<Entry> actual_;
  bool failed_ = false;
  std::string message_;
};

// 0..8 to the scene's name in the golden file.
const char* SceneName(int scene);
