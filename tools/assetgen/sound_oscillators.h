#pragma once

#include <cmath>
#include <numbers>

namespace assetgen::audio {

inline constexpr double kSampleRate = 44100.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Correction that takes the aliasing edge off a step at phase 0 (polyBLEP). `t` is the phase in
// [0, 1), `dt` the phase advance per sample.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Band-limited sawtooth, rising from -1 to 1 over one period.
inline double BlepSaw(double phase, double dt) {
  return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

// Band-limited pulse wave, +1 for the first `width` of the period and -1 for the rest.
inline double BlepPulse(double phase, double dt, double width) {
  double value = phase < width ? 1.0 : -1.0;
  value += PolyBlep(phase, dt);
  double falling = phase - width;
  if (falling < 0.0) falling += 1.0;
  value -= PolyBlep(falling, dt);
  return value;
}

inline double Triangle(double phase) {
  return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

inline double Sine(double phase) {
  return std::sin(kTwoPi * phase);
}

// A phase accumulator in cycles; Advance returns the phase before the step.
class Phase {
 public:
  explicit Phase(double start = 0.0) : phase_(start) {}
  double value() const { return phase_; }
  double Advance(double frequency) {
    double now = phase_;
    phase_ += frequency / kSampleRate;
    phase_ -= std::floor(phase_);
    return now;
  }

 private:
  double phase_;
};

inline double MidiToHz(double note) {
  return 440.0 * std::exp2((note - 69.0) / 12.0);
}

inline double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

}  // namespace assetgen::audio
