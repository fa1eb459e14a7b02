#include "music_master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "sound_filters.h"
#include "sound_oscillators.h"

namespace assetgen::music {
namespace {

constexpr size_t kLookahead = 88;  // 2 ms: the limiter starts turning down this early
constexpr double kReleaseSeconds = 0.12;

void BlockDc(std::vector<float>& x) {
  audio::OnePole left, right;
  left.SetCutoff(18.0);
  right.SetCutoff(18.0);
  for (size_t i = 0; i + 1 < x.size(); i += 2) {
    x[i] = static_cast<float>(left.Highpass(x[i]));
    x[i + 1] = static_cast<float>(right.Highpass(x[i + 1]));
  }
}

double Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float s : x) sum += static_cast<double>(s) * s;
  return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// Gain per frame that keeps every frame at or under `ceiling`: the needed gain, held as a
// minimum over the look-ahead window, released slowly, then averaged over the window so that
// it glides down to its lowest value exactly at the loud frame.
std::vector<float> LimiterGain(const std::vector<float>& x, double ceiling) {
  const size_t frames = x.size() / 2;
  std::vector<double> needed(frames);
  for (size_t i = 0; i < frames; ++i) {
    const double peak = std::max(std::fabs(x[2 * i]), std::fabs(x[2 * i + 1]));
    needed[i] = peak > ceiling ? ceiling / peak : 1.0;
  }
  // Minimum over [i, i + kLookahead], by a monotonic deque.
  std::vector<double> held(frames);
  std::deque<size_t> window;
  size_t next = 0;
  for (size_t i = 0; i < frames; ++i) {
    while (next < frames && next <= i + kLookahead) {
      while (!window.empty() && needed[window.back()] >= needed[next]) window.pop_back();
      window.push_back(next++);
    }
    while (window.front() < i) window.pop_front();
    held[i] = needed[window.front()];
  }
  const double release = 1.0 - std::exp(-1.0 / (kReleaseSeconds * audio::kSampleRate));
  double g = 1.0;
  for (size_t i = 0; i < frames; ++i) {
    g = std::min(held[i], g + (1.0 - g) * release);
    held[i] = g;
  }
  std::vector<float> gain(frames);
  double sum = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    sum += held[i];
    if (i > kLookahead) sum -= held[i - kLookahead - 1];
    const size_t count = std::min(i + 1, kLookahead + 1);
    gain[i] = static_cast<float>(sum / static_cast<double>(count));
  }
  return gain;
}

}  // namespace

MasterReport MasterStereo(std::vector<float>& x, const MasterSettings& settings) {
  BlockDc(x);
  const double rms = Rms(x);
  double makeup = 1.0;
  if (rms > 0.0) {
    makeup = audio::DbToGain(settings.loudness_db) / rms;
    for (float& s : x) s *= static_cast<float>(makeup);
  }
  const double ceiling = audio::DbToGain(settings.ceiling_db);
  const std::vector<float> gain = LimiterGain(x, ceiling);
  float deepest = 1.0f;
  for (size_t i = 0; i < gain.size(); ++i) {
    deepest = std::min(deepest, gain[i]);
    x[2 * i] *= gain[i];
    x[2 * i + 1] *= gain[i];
  }
  // Rounding in the averaging can leave a hair over the ceiling: clamp what is left.
  const float hard = static_cast<float>(ceiling);
  for (float& s : x) s = std::clamp(s, -hard, hard);

  const size_t frames = x.size() / 2;
  const size_t fade_in = std::min<size_t>(frames, 64);
  for (size_t i = 0; i < fade_in; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade_in);
    x[2 * i] *= w;
    x[2 * i + 1] *= w;
  }
  const size_t fade_out =
      std::min(frames, static_cast<size_t>(settings.fade_out_seconds * audio::kSampleRate));
  for (size_t k = 0; k < fade_out; ++k) {
    // k counts back from the last frame, which ends at zero.
    const double u = static_cast<double>(k) / static_cast<double>(fade_out);
    const float w = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * u));
    x[2 * (frames - 1 - k)] *= w;
    x[2 * (frames - 1 - k) + 1] *= w;
  }
  return {20.0 * std::log10(makeup), 20.0 * std::log10(std::max(deepest, 1e-6f))};
}

}  // namespace assetgen::music
