/*
 * Post-processing helpers for rendered effect buffers, each working in place on a float vector:
 * measure the peak, scale to a target level, fade both ends and high-pass away any offset.
 */
#include "sound_shaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound_filters.h"
#include "sound_oscillators.h"

namespace assetgen::audio {

float PeakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void NormalisePeak(std::vector<float>& samples, double peak_db) {
  float peak = PeakOf(samples);
  if (peak <= 0.0f) return;
  // Example: a -1 dB target gives about 0.891, so a buffer peaking at 0.5 is scaled by about 1.78.
  const float gain = static_cast<float>(DbToGain(peak_db) / peak);
  for (float& s : samples) s *= gain;
}

void FadeEdges(std::vector<float>& samples, size_t in_samples, size_t out_samples) {
  const size_t n = samples.size();
  // Clamping keeps a fade longer than the buffer inside it; the fade-in and fade-out may then
  // overlap and multiply.
  in_samples = std::min(in_samples, n);
  out_samples = std::min(out_samples, n);
  for (size_t i = 0; i < in_samples; ++i) {
    double x = static_cast<double>(i) / static_cast<double>(in_samples);
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
  }
  for (size_t i = 0; i < out_samples; ++i) {
    // i counts back from the last sample, which gets weight 0.
    double x = static_cast<double>(i) / static_cast<double>(out_samples);
    samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
  }
}

void RemoveDcOffset(std::vector<float>& samples) {
  // A gentle 20 Hz high-pass rather than subtracting the mean: it also takes out slow drift.
  OnePole lowpass;
  lowpass.SetCutoff(20.0);
  for (float& s : samples) s = static_cast<float>(lowpass.Highpass(s));
}

}  // namespace assetgen::audio
