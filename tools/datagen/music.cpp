// The music: each piece is note data (songs_*.cpp); dadada.mid is shipped as a MIDI file,
// the others are rendered with fluidsynth and encoded as MP3.
#include <fluidsynth.h>

#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "tools/datagen/datagen.h"
#include "tools/datagen/fluid_render.h"
#include "tools/datagen/midi_writer.h"
#include "tools/datagen/mp3_encoder.h"
#include "tools/datagen/song.h"

namespace {

struct Piece {
  const char* file;
  Song (*make)();
  double loudnessDb;  // RMS level the piece is brought to (its peak kept below kPeakDb)
};

constexpr double kPeakDb = -1.5;

const Piece kPieces[] = {
    {"stage1.mp3", MakeStage1Song, -16.0},   {"stage2.mp3", MakeStage2Song, -16.0},
    {"boss.mp3", MakeBossSong, -15.5},       {"gameover.mp3", MakeGameOverSong, -19.0},
    {"scoreattack.mp3", MakeScoreAttackSong, -17.5}, {"stage3.mp3", MakeStage3Song, -16.0},
};

// Scales the piece to its loudness, or lower where its peak would pass kPeakDb.
void Normalise(std::vector<float>& samples, double loudnessDb) {
  double sum = 0.0, peak = 0.0;
  for (float s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
  }
  if (samples.empty() || peak <= 0.0) return;
  const double rms = std::sqrt(sum / samples.size());
  double gain = std::pow(10.0, loudnessDb / 20.0) / rms;
  const double peakGain = std::pow(10.0, kPeakDb / 20.0) / peak;
  if (gain > peakGain) gain = peakGain;
  for (float& s : samples) s = static_cast<float>(s * gain);
}

bool MakePiece(const Piece& piece, const std::string& outDir) {
  std::vector<float> samples;
  if (!RenderSong(piece.make(), kSoundFont, &samples)) {
    std::fprintf(stderr, "datagen: cannot render %s (soundfont %s)\n", piece.file, kSoundFont);
    return false;
  }
  Normalise(samples, piece.loudnessDb);
  if (!WriteMp3(outDir + "/" + piece.file, samples, 2, 160)) {
    std::fprintf(stderr, "datagen: cannot write %s\n", piece.file);
    return false;
  }
  return true;
}

void QuietLog(int, const char*, void*) {}

}  // namespace

bool GenerateMusic(const std::string& outDir) {
  fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
  fluid_set_log_function(FLUID_DBG, QuietLog, nullptr);

  bool ok = WriteMidiFile(outDir + "/dadada.mid", MakeDadadaSong());
  if (!ok) std::fprintf(stderr, "datagen: cannot write dadada.mid\n");

  const size_t count = sizeof(kPieces) / sizeof(kPieces[0]);
  std::vector<char> results(count, 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < count; ++i)
    workers.emplace_back([&, i] { results[i] = MakePiece(kPieces[i], outDir); });
  for (std::thread& t : workers) t.join();
  for (char r : results) ok = ok && r;
  return ok;
}
