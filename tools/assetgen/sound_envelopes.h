#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::audio {

// Attack, decay to sustain while the key is held, release after `gate` seconds. Attack is
// linear, decay and release exponential-shaped.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;

  double LevelHeld(double t) const {
    if (t < attack) return t / attack;
    double d = t - attack;
    return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4) * 3.0);
  }

  // Level `t` seconds after the key went down, for a key held `gate` seconds.
  double Level(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return LevelHeld(t);
    double at_release = LevelHeld(gate);
    return at_release * std::exp(-(t - gate) / std::max(release, 1e-4) * 4.6);
  }

  // How long after the key goes up the note is still audible.
  double Tail() const { return release * 1.6; }
};

// exp(-t / tau), a plain decay.
inline double Decay(double t, double tau) {
  return std::exp(-t / tau);
}

// Fade-in ramp of `length` seconds with a smooth (raised-cosine) shape.
inline double SmoothRamp(double t, double length) {
  if (t <= 0.0) return 0.0;
  if (t >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

}  // namespace assetgen::audio
