// The seven sound effects, synthesised from seeded noise and oscillators: mono, 44.1 kHz,
// 16-bit WAV (the volley as MP3).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/datagen/datagen.h"
#include "tools/datagen/mp3_encoder.h"
#include "tools/datagen/synth.h"
#include "tools/datagen/wav_writer.h"

namespace {

// Explosion: a burst of noise whose brightness falls away, over a dropping thump. Short enough
// that three overlapping stay clear.
std::vector<float> MakeExplosion() {
  const int n = Samples(0.85);
  std::vector<float> out(n);
  Noise noise(0xB0A7u);
  Biquad body(Biquad::kLowPass, 4000.0, 0.9);
  Biquad rumble(Biquad::kLowPass, 300.0, 0.7);
  double thumpPhase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    body.Tune(250.0 + 3800.0 * Decay(t, 0.12));
    const double w = noise.Next();
    double v = body.Process(w) * Decay(t, 0.16) * 1.1;
    v += rumble.Process(w) * Decay(t, 0.35) * 1.6;
    thumpPhase += 2.0 * kPi * (38.0 + 80.0 * Decay(t, 0.06)) / kSampleRate;
    v += std::sin(thumpPhase) * Decay(t, 0.11) * 0.9;
    out[i] = static_cast<float>(Saturate(v * Attack(t, 0.002), 1.6));
  }
  FadeOutEnd(out, 0.15);
  NormalisePeak(out, -4.5);  // headroom for three at once
  return out;
}

// Hit: a soft, short tick, mostly mid-range, so that a stream of them does not grate.
std::vector<float> MakeHit() {
  const int n = Samples(0.07);
  std::vector<float> out(n);
  Noise noise(0xB1u);
  Biquad band(Biquad::kBandPass, 2200.0, 1.4);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = band.Process(noise.Next()) * Decay(t, 0.008) * 1.6;
    phase += 2.0 * kPi * (700.0 + 900.0 * Decay(t, 0.012)) / kSampleRate;
    v += (std::sin(phase) + 0.25 * std::sin(3.0 * phase)) * Decay(t, 0.016) * 0.6;
    out[i] = static_cast<float>(v * Attack(t, 0.0007));
  }
  FadeOutEnd(out, 0.02);
  NormalisePeak(out, -10.0);
  return out;
}

// Warning siren: a whine that climbs and drops back, two sweeps per second. It loops, so the
// one-second cycle is built from whole periods: the pitch contour and the tremolo repeat
// exactly, and the carrier is tuned so that it completes a whole number of cycles.
std::vector<float> MakeSiren() {
  const int n = kSampleRate;  // one loop: one second
  const int sweeps = 2;
  std::vector<double> freq(n);
  double cycles = 0.0;
  for (int i = 0; i < n; ++i) {
    const double u = std::fmod(static_cast<double>(i) * sweeps / n, 1.0);
    // Up over 80% of the sweep (eased), back down over the rest.
    const double shape =
        u < 0.8 ? 0.5 - 0.5 * std::cos(kPi * u / 0.8) : 0.5 + 0.5 * std::cos(kPi * (u - 0.8) / 0.2);
    freq[i] = 620.0 * std::pow(2.0, shape * 0.9);
    cycles += freq[i] / kSampleRate;
  }
  const double whole = std::round(cycles / 2.0) * 2.0;
  const double tune = whole / cycles;
  std::vector<float> out(n);
  double phase = 0.0;  // in cycles
  for (int i = 0; i < n; ++i) {
    const double p = 2.0 * kPi * phase;
    // A few odd harmonics: reedy but not harsh.
    double v = std::sin(p) + 0.35 * std::sin(3.0 * p) + 0.15 * std::sin(5.0 * p) +
               0.07 * std::sin(7.0 * p);
    const double tremolo = 0.85 + 0.15 * std::cos(2.0 * kPi * 8.0 * i / n);
    out[i] = static_cast<float>(v * tremolo);
    phase += freq[i] * tune / kSampleRate;
    phase -= std::floor(phase);
  }
  NormalisePeak(out, -12.0);  // above the volley, which must stay the quietest
  return out;
}

// Bomb: a big, long boom: a low blast with a second roll of rumble behind it.
std::vector<float> MakeBomb() {
  const int n = Samples(2.2);
  std::vector<float> out(n);
  Noise noise(0xB0B0u);
  Biquad body(Biquad::kLowPass, 2500.0, 0.8);
  Biquad deep(Biquad::kLowPass, 160.0, 0.9);
  Biquad roll(Biquad::kLowPass, 500.0, 0.7);
  double thumpPhase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    body.Tune(120.0 + 2600.0 * Decay(t, 0.2));
    const double w = noise.Next();
    double v = body.Process(w) * Decay(t, 0.35) * 1.2;
    v += deep.Process(w) * Decay(t, 0.7) * 3.0;
    const double rollT = t - 0.12;
    if (rollT > 0.0) v += roll.Process(w) * Decay(rollT, 0.45) * Attack(rollT, 0.05) * 0.9;
    thumpPhase += 2.0 * kPi * (28.0 + 70.0 * Decay(t, 0.09)) / kSampleRate;
    v += std::sin(thumpPhase) * Decay(t, 0.25) * 1.1;
    out[i] = static_cast<float>(Saturate(v * Attack(t, 0.004), 2.2));
  }
  FadeOutEnd(out, 0.4);
  NormalisePeak(out, -1.5);
  return out;
}

// Cursor: a short, round blip that steps up a fifth (with a 2 ms glide, so no click).
std::vector<float> MakeCursor() {
  const int n = Samples(0.06);
  std::vector<float> out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double step = std::clamp((t - 0.02) / 0.002, 0.0, 1.0);
    const double f = 1046.5 * std::pow(1.5, step);
    phase += 2.0 * kPi * f / kSampleRate;
    const double v = std::sin(phase) + 0.2 * std::sin(3.0 * phase);
    out[i] = static_cast<float>(v * Attack(t, 0.001) * Decay(t, 0.03));
  }
  FadeOutEnd(out, 0.01);
  NormalisePeak(out, -10.0);
  return out;
}

// Volley: a short, bright "tsew" that falls in pitch. It repeats every third frame under the
// music, so it keeps its energy in the 2 to 8 kHz band, where the music leaves room, and a
// tone carries it there at a low peak: noise alone would need a far higher peak for the same
// presence.
std::vector<float> MakeVolley() {
  const int n = Samples(0.046);
  std::vector<float> out(n);
  Noise noise(0x5E0u);
  Biquad high(Biquad::kHighPass, 2600.0, 0.7);
  Biquad soft(Biquad::kLowPass, 7500.0, 0.7);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hiss = soft.Process(high.Process(noise.Next())) * Decay(t, 0.010) * 1.4;
    phase += 2.0 * kPi * (2300.0 + 2900.0 * Decay(t, 0.016)) / kSampleRate;
    const double tone = (std::sin(phase) + 0.18 * std::sin(2.0 * phase)) * Decay(t, 0.040);
    out[i] = static_cast<float>((hiss + tone) * Attack(t, 0.0008));
  }
  FadeOutEnd(out, 0.008);
  NormalisePeak(out, -12.5);
  return out;
}

// Tally step: a bright two-note coin ding, the second note ringing briefly. It repeats
// every 5 frames and restarts itself, so the ding is all in its first 80 ms.
std::vector<float> MakeTally() {
  const int n = Samples(0.22);
  std::vector<float> out(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double step = std::clamp((t - 0.035) / 0.002, 0.0, 1.0);
    phase += 2.0 * kPi * 1975.5 * std::pow(4.0 / 3.0, step) / kSampleRate;
    const double env = t < 0.035 ? 1.0 : Decay(t - 0.035, 0.06);
    const double v = std::sin(phase) + 0.3 * std::sin(2.0 * phase) * env;
    out[i] = static_cast<float>(v * env * Attack(t, 0.001));
  }
  FadeOutEnd(out, 0.03);
  NormalisePeak(out, -9.0);
  return out;
}

bool Write(const std::string& outDir, const char* name, const std::vector<float>& samples) {
  const bool ok = WriteWav16(outDir + "/" + name, ToPcm16(samples), 1, kSampleRate);
  if (!ok) std::fprintf(stderr, "datagen: cannot write %s\n", name);
  return ok;
}

}  // namespace

bool GenerateSounds(const std::string& outDir) {
  bool ok = true;
  ok = Write(outDir, "b.wav", MakeExplosion()) && ok;
  ok = Write(outDir, "bi.wav", MakeHit()) && ok;
  ok = Write(outDir, "ui-n.wav", MakeSiren()) && ok;
  ok = Write(outDir, "bom.wav", MakeBomb()) && ok;
  ok = Write(outDir, "menu.wav", MakeCursor()) && ok;
  ok = Write(outDir, "pnt.wav", MakeTally()) && ok;
  if (!WriteMp3(outDir + "/syu.mp3", MakeVolley(), 1, 128)) {
    std::fprintf(stderr, "datagen: cannot write syu.mp3\n");
    ok = false;
  }
  return ok;
}
