#pragma once

#include <algorithm>
#include <cmath>

#include "sound_oscillators.h"

namespace assetgen::audio {

// First-order low-pass; the high-pass output is the input less the low-passed part.
class OnePole {
 public:
  void SetCutoff(double hz) {
    hz = std::clamp(hz, 1.0, kSampleRate * 0.45);
    coefficient_ = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
  }
  double Lowpass(double in) {
    state_ += coefficient_ * (in - state_);
    return state_;
  }
  double Highpass(double in) { return in - Lowpass(in); }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

// State-variable filter in the trapezoidal (zero-delay feedback) form: stable under fast
// cutoff sweeps, which the envelopes of the synth voices rely on.
class Svf {
 public:
  struct Out {
    double low;
    double band;
    double high;
  };

  // `q` 0.5 is soft, 0.707 flat, higher values ring at the cutoff.
  void Set(double hz, double q) {
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    g_ = std::tan(std::numbers::pi * hz / kSampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  }

  Out Process(double in) {
    double v3 = in - ic2_;
    double v1 = a1_ * ic1_ + g_ * a1_ * v3;
    double v2 = ic2_ + g_ * v1;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
  }

 private:
  double g_ = 0.1;
  double k_ = 1.4;
  double a1_ = 1.0;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

}  // namespace assetgen::audio
