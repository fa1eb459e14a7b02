// The two impact sounds: an enemy blown up, and a shot striking metal.
#include <array>
#include <cmath>

#include "sound_effects.h"
#include "sound_envelopes.h"
#include "sound_filters.h"
#include "sound_oscillators.h"
#include "sound_rng.h"

namespace assetgen::audio {

std::vector<float> RenderExplosion() {
  std::vector<float> out(kExplosionSamples);
  Rng rng(0xB00A);
  Svf blast_filter, crackle_filter, edge_filter;
  // Rounds off what the saturation sharpens: explosions often come two or three in a frame.
  edge_filter.Set(5000.0, 0.6);
  OnePole rumble_filter, wobble_filter, crackle_smooth;
  crackle_smooth.SetCutoff(3500.0);
  rumble_filter.SetCutoff(260.0);
  wobble_filter.SetCutoff(18.0);
  crackle_filter.Set(2400.0, 1.5);
  double brown = 0.0;
  Phase thump_phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double white = rng.Bipolar();

    // The blast: white noise whose low-pass closes from bright to dull.
    if (i % 16 == 0) blast_filter.Set(170.0 + 5200.0 * Decay(t, 0.07), 0.8);
    const double blast = blast_filter.Process(white).low * Decay(t, 0.16);

    // The rumble: brown noise, its level wavering slowly, dying away more slowly than the blast.
    brown = 0.985 * brown + 0.12 * rng.Bipolar();
    const double waver = 0.6 + 2.5 * std::fabs(wobble_filter.Lowpass(rng.Bipolar()));
    const double rumble = rumble_filter.Lowpass(brown) * waver * Decay(t, 0.26);

    // The thump of the shock wave: a sine falling from 110 to 38 Hz.
    const double thump_f = 38.0 + 72.0 * Decay(t, 0.05);
    const double thump = Sine(thump_phase.Advance(thump_f)) * Decay(t, 0.11);

    // Crackle: sparse sharp clicks, thinning out as the debris settles.
    double spark = 0.0;
    if (rng.Uniform() < 0.01 * Decay(t, 0.15)) spark = rng.Bipolar() * 4.0 * Decay(t, 0.12);
    const double crackle = crackle_smooth.Lowpass(crackle_filter.Process(spark).band);

    const double attack = SmoothRamp(t, 0.002);
    const double mix = attack * (0.9 * blast + 1.1 * rumble + 0.8 * thump + 0.7 * crackle);
    out[i] = static_cast<float>(edge_filter.Process(std::tanh(1.4 * mix)).low);
  }
  return out;
}

std::vector<float> RenderMetalHit() {
  // Partials of a struck plate: inharmonic ratios, the higher ones dying first.
  struct Partial {
    double ratio;
    double level;
    double tau;
  };
  constexpr std::array<Partial, 8> kPartials = {{{1.0, 1.0, 0.22},
                                                 {2.32, 0.6, 0.17},
                                                 {3.11, 0.45, 0.13},
                                                 {4.16, 0.35, 0.09},
                                                 {5.43, 0.3, 0.06},
                                                 {6.79, 0.22, 0.04},
                                                 {8.93, 0.18, 0.025},
                                                 {11.34, 0.14, 0.015}}};
  constexpr double kBase = 410.0;

  std::vector<float> out(kMetalHitSamples);
  Rng rng(0x417);
  std::array<Phase, kPartials.size()> partial_phase;
  Phase carrier_phase, modulator_phase, thud_phase;
  Svf tick_filter, edge_filter;
  tick_filter.Set(4200.0, 1.2);
  // The strike's noise tick stays bright but loses the top that only made it click.
  edge_filter.Set(8000.0, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The strike bends the pitch a little sharp for a moment.
    const double bend = 1.0 + 0.02 * Decay(t, 0.015);

    // The clang: FM at an irrational ratio, its index falling so the tone mellows as it rings.
    const double carrier_f = 620.0 * bend;
    const double index = 0.8 + 4.0 * Decay(t, 0.05);
    const double modulator = Sine(modulator_phase.Advance(carrier_f * 1.414));
    const double carrier = std::sin(kTwoPi * carrier_phase.Advance(carrier_f) + index * modulator);
    const double clang = carrier * Decay(t, 0.15);

    double ring = 0.0;
    for (size_t p = 0; p < kPartials.size(); ++p) {
      const Partial& partial = kPartials[p];
      ring += partial.level * Sine(partial_phase[p].Advance(kBase * partial.ratio * bend)) *
              Decay(t, partial.tau);
    }

    const double tick = tick_filter.Process(rng.Bipolar()).band * Decay(t, 0.004);
    const double thud = Sine(thud_phase.Advance(90.0 + 80.0 * Decay(t, 0.01))) * Decay(t, 0.04);

    const double attack = SmoothRamp(t, 0.0006);
    const double strike = attack * (0.6 * clang + 0.45 * ring + 1.2 * tick + 0.5 * thud);
    out[i] = static_cast<float>(edge_filter.Process(strike).low);
  }
  return out;
}

}  // namespace assetgen::audio
