// Small building blocks for the sound effects: seeded noise, filters, envelopes, levels.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic white noise (xorshift), so every build writes the same bytes.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  // Uniform in [-1, 1).
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483648.0 - 1.0;
  }
};

// A second-order filter (RBJ cookbook); the cutoff may move from sample to sample.
struct Biquad {
  enum Kind { kLowPass, kHighPass, kBandPass };
  Kind kind;
  double q;
  double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Biquad(Kind k, double frequency, double quality) : kind(k), q(quality) { Tune(frequency); }
  void Tune(double frequency);
  double Process(double x);
};

// Number of samples in a duration.
int Samples(double seconds);
// exp(-t / tau): the decay of a struck or exploding sound.
double Decay(double t, double tau);
// Linear rise over `attack` seconds, then 1.
double Attack(double t, double attack);
// Gentle saturation for weight without hard clipping.
double Saturate(double x, double drive);

// Peak level of the samples in dBFS.
double PeakDb(const std::vector<float>& samples);
// Scales the samples so that their peak lies at peakDb.
void NormalisePeak(std::vector<float>& samples, double peakDb);
// Fades the last `seconds` of the samples out to silence.
void FadeOutEnd(std::vector<float>& samples, double seconds);
// Rounds to 16-bit samples.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
