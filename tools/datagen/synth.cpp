/*
 * Shapes sound sample by sample with a two-pole filter and envelope curves, then sets levels over
 * a whole buffer. Each filter remembers its last two inputs and outputs, so samples must arrive in
 * order. Fade before NormalisePeak, since fading can lower the peak.
 */
#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>

void Biquad::Tune(double frequency) {
  // The cap, 19845 Hz, keeps w below pi, where alpha would fall to zero.
  const double w = 2.0 * kPi * std::min(frequency, kSampleRate * 0.45) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  switch (kind) {
    case kLowPass:
      b0 = (1.0 - c) / 2.0;
      b1 = 1.0 - c;
      b2 = b0;
      break;
    case kHighPass:
      b0 = (1.0 + c) / 2.0;
      b1 = -(1.0 + c);
      b2 = b0;
      break;
    case kBandPass:
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  // Dividing by a0 here spares Process the division; the stored samples stay, so retuning does not
  // restart the filter.
  b0 /= a0;
  b1 /= a0;
  b2 /= a0;
  a1 = -2.0 * c / a0;
  a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

double Decay(double t, double tau) { return std::exp(-t / tau); }

double Attack(double t, double attack) { return t >= attack ? 1.0 : t / attack; }

double Saturate(double x, double drive) { return std::tanh(x * drive) / std::tanh(drive); }

double PeakDb(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak > 0.0f ? 20.0 * std::log10(peak) : -200.0;
}

void NormalisePeak(std::vector<float>& samples, double peakDb) {
  const double current = PeakDb(samples);
  // Silence reads as -200 dB and has no peak to scale.
  if (current < -190.0) return;
  const double gain = std::pow(10.0, (peakDb - current) / 20.0);
  for (float& s : samples) s = static_cast<float>(s * gain);
}

void FadeOutEnd(std::vector<float>& samples, double seconds) {
  const int n = std::min(static_cast<int>(samples.size()), Samples(seconds));
  for (int i = 0; i < n; ++i) {
    // i counts back from the end: the last sample becomes 0, one halfway through the fade keeps a
    // quarter.
    const double g = static_cast<double>(i) / n;
    samples[samples.size() - 1 - i] *= static_cast<float>(g * g);
  }
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const long v = std::lround(samples[i] * 32767.0);
    // A sample of 1.5 rounds to 49151 and is held at 32767 instead of wrapping.
    out[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return out;
}
