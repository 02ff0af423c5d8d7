// The music: each piece is note data (songs_*.cpp); dadada.mid is shipped as a MIDI file,
// the others are rendered with fluidsynth and encoded as MP3.
#include <fluidsynth.h>

#include <algorithm>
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

constexpr double kPeakDb = -2.0;  // MP3 decoding overshoots by a few tenths of a dB

const Piece kPieces[] = {
    {"stage1.mp3", MakeStage1Song, -16.0},
    {"stage2.mp3", MakeStage2Song, -16.0},
    {"boss.mp3", MakeBossSong, -15.5},
    {"gameover.mp3", MakeGameOverSong, -19.0},
    {"scoreattack.mp3", MakeScoreAttackSong, -17.5},
    {"stage3.mp3", MakeStage3Song, -16.0},
};

// Brings the piece to its loudness. Peaks that would then pass kPeakDb are turned down by a
// limiter that works on short blocks: each block's gain is the lowest that any block within
// kHoldBlocks of it needs, and the gain glides linearly from block centre to block centre,
// so no peak passes and the gain never jumps. A looped piece is treated as a ring, so the
// gain at its end leads smoothly into its start.
void Master(std::vector<float>& samples, double loudnessDb, bool looped) {
  constexpr int kBlock = 256;
  constexpr int kHoldBlocks = 4;
  constexpr double kMaxLimitDb = 6.0;
  const long frames = static_cast<long>(samples.size() / 2);
  if (frames == 0) return;
  double sum = 0.0, peak = 0.0;
  for (float s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
  }
  if (peak <= 0.0) return;
  const double ceiling = std::pow(10.0, kPeakDb / 20.0);
  const double rms = std::sqrt(sum / samples.size());
  const double gain = std::min(std::pow(10.0, loudnessDb / 20.0) / rms,
                               ceiling / peak * std::pow(10.0, kMaxLimitDb / 20.0));
  for (float& s : samples) s = static_cast<float>(s * gain);

  const long blocks = (frames + kBlock - 1) / kBlock;
  std::vector<double> need(blocks, 1.0), hold(blocks, 1.0);
  for (long b = 0; b < blocks; ++b) {
    float p = 0.0f;
    for (long i = b * kBlock; i < std::min(frames, (b + 1) * kBlock); ++i)
      p = std::max(p, std::max(std::fabs(samples[2 * i]), std::fabs(samples[2 * i + 1])));
    if (p > ceiling) need[b] = ceiling / p;
  }
  auto blockAt = [&](long b) {
    if (looped) return ((b % blocks) + blocks) % blocks;
    return std::clamp(b, 0L, blocks - 1);
  };
  for (long b = 0; b < blocks; ++b) {
    for (long k = -kHoldBlocks; k <= kHoldBlocks; ++k) hold[b] = std::min(hold[b], need[blockAt(b + k)]);
  }
  for (long i = 0; i < frames; ++i) {
    const double pos = (i - kBlock / 2.0) / kBlock;
    const long b = static_cast<long>(std::floor(pos));
    const double f = pos - b;
    const double g = hold[blockAt(b)] * (1.0 - f) + hold[blockAt(b + 1)] * f;
    samples[2 * i] = static_cast<float>(samples[2 * i] * g);
    samples[2 * i + 1] = static_cast<float>(samples[2 * i + 1] * g);
  }
}

bool MakePiece(const Piece& piece, const std::string& outDir) {
  const Song song = piece.make();
  std::vector<float> samples;
  if (!RenderSong(song, kSoundFont, &samples)) {
    std::fprintf(stderr, "datagen: cannot render %s (soundfont %s)\n", piece.file, kSoundFont);
    return false;
  }
  Master(samples, piece.loudnessDb, song.looped);
  if (!WriteMp3(outDir + "/" + piece.file, samples, 2, 160, song.looped)) {
    std::fprintf(stderr, "datagen: cannot write %s\n", piece.file);
    return false;
  }
  return true;
}

void QuietLog(int, const char*, void*) {}

}  // namespace

bool GenerateMusic(const std::string& outDir) {
  // fluidsynth warns about its own default modulators on every start; errors still show.
  fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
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
