// The two shot sounds: a bright falling laser for the player and a lower, buzzing zap for the
// enemies.
#include <cmath>

#include "sound_effects.h"
#include "sound_envelopes.h"
#include "sound_filters.h"
#include "sound_oscillators.h"
#include "sound_rng.h"

namespace assetgen::audio {

std::vector<float> RenderPlayerShot() {
  std::vector<float> out(kPlayerShotSamples);
  Rng rng(0x5107);
  Phase square_phase, saw_phase, body_phase, wobble_phase;
  Svf tone_filter, edge_filter;
  // Takes the steepest edges off the noise click and the pulse: the shot stays bright but
  // never swings by more than about 0.4 of its peak from one sample to the next.
  edge_filter.Set(5500.0, 0.6);
  OnePole click_filter;
  click_filter.SetCutoff(3000.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch falls fast from a bright start: the "pew".
    const double pitch = 620.0 + 2500.0 * Decay(t, 0.024);
    const double wobble = 1.0 + 0.015 * Sine(wobble_phase.Advance(55.0));
    const double f = pitch * wobble;
    const double dt = f / kSampleRate;
    // The pulse narrows as it falls, which thins the tone towards the end.
    const double width = 0.5 - 0.3 * (1.0 - Decay(t, 0.05));
    const double square = BlepPulse(square_phase.Advance(f), dt, width);
    const double saw = BlepSaw(saw_phase.Advance(f * 1.007), dt * 1.007);
    const double body = Sine(body_phase.Advance(f * 0.5));

    if (i % 16 == 0) tone_filter.Set(1800.0 + 7000.0 * Decay(t, 0.03), 1.1);
    const double tone = tone_filter.Process(0.6 * square + 0.35 * saw).low + 0.45 * body;

    // A few milliseconds of bright noise give the shot its crisp attack.
    const double click = click_filter.Highpass(rng.Bipolar()) * Decay(t, 0.0025);

    const double amp = SmoothRamp(t, 0.0008) * (0.25 + 0.75 * Decay(t, 0.03)) * Decay(t, 0.06);
    out[i] = static_cast<float>(edge_filter.Process(amp * tone + 0.5 * click).low);
  }
  return out;
}

std::vector<float> RenderEnemyShot() {
  std::vector<float> out(kEnemyShotSamples);
  Rng rng(0x5108);
  Phase saw_phase, sub_phase, ring_phase;
  Svf filter, edge_filter;
  // The saw's wrap, sharpened by the saturation, would swing nearly peak to peak within a
  // sample; a dozen enemies fire this sound on the same sample and their copies add in phase.
  // Rounded off here, it swings by under a third of its peak, which keeps the sum of a volley
  // a hum instead of a crack.
  edge_filter.Set(2600.0, 0.6);
  OnePole noise_filter;
  noise_filter.SetCutoff(1500.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = 170.0 + 820.0 * Decay(t, 0.035);
    const double dt = f / kSampleRate;
    const double saw = BlepSaw(saw_phase.Advance(f), dt);
    const double sub = BlepPulse(sub_phase.Advance(f * 0.5), dt * 0.5, 0.5);
    // Ring modulation with a low sine makes the tone buzz and warble.
    const double ring = 0.55 + 0.45 * Sine(ring_phase.Advance(72.0 + 140.0 * Decay(t, 0.05)));
    const double grit = noise_filter.Lowpass(rng.Bipolar());

    if (i % 16 == 0) filter.Set(700.0 + 3200.0 * Decay(t, 0.045), 2.2);
    const double raw = (0.65 * saw + 0.45 * sub) * ring + 0.35 * grit * Decay(t, 0.03);
    const Svf::Out f_out = filter.Process(raw);
    const double tone = f_out.low + 0.5 * f_out.band;

    const double amp = SmoothRamp(t, 0.0015) * (0.35 + 0.65 * Decay(t, 0.04)) * Decay(t, 0.09);
    out[i] = static_cast<float>(edge_filter.Process(std::tanh(1.6 * amp * tone)).low);
  }
  return out;
}

}  // namespace assetgen::audio
