/*
 * RenderTone renders one note sample by sample into a Clip that lasts the gate time plus the
 * envelope's release tail. Bend and vibrato set the pitch. Up to eight detuned unison oscillators
 * are summed with equal-power panning, and an optional sub square is added. A state-variable
 * low-pass then runs, with its cutoff recomputed every 16 samples. Optional tanh drive comes next,
 * and the ADSR level times velocity is applied last.
 */
#include "music_tone_voice.h"

#include <algorithm>
#include <cmath>

#include "sound_filters.h"
#include "sound_oscillators.h"
#include "sound_rng.h"

namespace assetgen::music {
namespace {

using namespace audio;

constexpr int kMaxUnison = 8;
constexpr size_t kControlPeriod = 16;  // samples between filter coefficient updates

// kFm returns a plain sine here; RenderTone never calls this function for FM because it runs its
// own modulator.
double Oscillator(const TonePatch& patch, double phase, double dt) {
  switch (patch.wave) {
    case Wave::kSaw:
      return BlepSaw(phase, dt);
    case Wave::kPulse:
      return BlepPulse(phase, dt, patch.pulse_width);
    case Wave::kTriangle:
      return Triangle(phase);
    case Wave::kSine:
    case Wave::kFm:
      return Sine(phase);
  }
  return 0.0;
}

}  // namespace

Clip RenderTone(const TonePatch& patch, int pitch, double gate_seconds, float velocity,
                double cutoff_scale, uint64_t seed) {
  const double tail = patch.amp.Tail();
  Clip clip(static_cast<size_t>((gate_seconds + tail) * kSampleRate) + 1);
  Rng rng(seed);

  // Patches asking for more than eight voices are clamped to eight, and values below one give one
  // voice.
  const int unison = std::clamp(patch.unison, 1, kMaxUnison);
  double ratio[kMaxUnison], gain_left[kMaxUnison], gain_right[kMaxUnison];
  Phase phase[kMaxUnison], fm_phase[kMaxUnison];
  // Scales the summed voices by 1/sqrt(unison), so four voices get 0.5 each.
  const double voice_gain = 1.0 / std::sqrt(static_cast<double>(unison));
  for (int v = 0; v < unison; ++v) {
    // Spread runs from −0.5 to 0.5. With five voices it is −0.5, −0.25, 0, 0.25, 0.5, so a 26-cent
    // detune puts the outer voices 13 cents either side of pitch.
    const double spread = unison > 1 ? static_cast<double>(v) / (unison - 1) - 0.5 : 0.0;
    ratio[v] = std::exp2(patch.detune_cents * spread / 1200.0);
    const double position = 2.0 * spread * patch.stereo_width;  // -width .. width
    // Equal-power pan: position 0 gives sqrt(0.5) on each side, and position 1 gives left 0 and
    // right 1.
    gain_left[v] = voice_gain * std::sqrt(0.5 * (1.0 - position));
    gain_right[v] = voice_gain * std::sqrt(0.5 * (1.0 + position));
    // Free-running oscillators: a random start phase per voice, but none for a single
    // oscillator, whose attack should be the same every time.
    phase[v] = Phase(unison > 1 ? rng.Uniform() : 0.0);
  }
  Phase sub_phase, vibrato_phase;

  const double base = MidiToHz(pitch);
  // With key_track 1, pitch 72 doubles the cutoff; with 0.5 it multiplies the cutoff by sqrt(2).
  const double key_factor = std::pow(base / MidiToHz(60), patch.key_track);
  Svf filter_left, filter_right;
  // The filter is skipped only when the cutoff sits near the 18 kHz default and there is no filter
  // envelope.
  const bool filtered = patch.cutoff_hz < 17999.0 || patch.filter_env_octaves != 0.0;
  // Makes a full-scale input of 1 come out at exactly 1 after the tanh.
  const double drive_norm = 1.0 / std::tanh(1.0 + patch.drive);

  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double cents = 0.0;
    if (patch.bend_semitones != 0.0)
      cents += 100.0 * patch.bend_semitones * std::exp(-t / patch.bend_time);
    if (patch.vibrato_cents > 0.0) {
      // Vibrato depth ramps linearly from zero to full over the 0.3 s following vibrato_delay.
      const double fade = std::clamp((t - patch.vibrato_delay) / 0.3, 0.0, 1.0);
      cents += patch.vibrato_cents * fade * Sine(vibrato_phase.Advance(patch.vibrato_hz));
    }
    const double f = base * std::exp2(cents / 1200.0);

    double fm_index = 0.0;
    if (patch.wave == Wave::kFm)
      fm_index = patch.fm_index * (0.25 + 0.75 * std::exp(-t / patch.fm_decay));

    double left = 0.0, right = 0.0;
    for (int v = 0; v < unison; ++v) {
      const double fv = f * ratio[v];
      double s;
      if (patch.wave == Wave::kFm) {
        const double mod = Sine(fm_phase[v].Advance(fv * patch.fm_ratio));
        s = std::sin(kTwoPi * phase[v].Advance(fv) + fm_index * mod);
      } else {
        s = Oscillator(patch, phase[v].Advance(fv), fv / kSampleRate);
      }
      left += s * gain_left[v];
      right += s * gain_right[v];
    }
    if (patch.sub_level > 0.0) {
      const double sub =
          patch.sub_level * BlepPulse(sub_phase.Advance(f * 0.5), f * 0.5 / kSampleRate, 0.5);
      left += sub * 0.7071;
      right += sub * 0.7071;
    }

    if (filtered) {
      if (i % kControlPeriod == 0) {
        double env = 1.0;
        // The envelope ramps from 0 to 1 over filter_attack, then decays from 1. With no attack it
        // starts at 1.
        if (patch.filter_attack > 0.0 && t < patch.filter_attack)
          env = t / patch.filter_attack;
        else
          env = std::exp(-(t - patch.filter_attack) / patch.filter_decay);
        const double cutoff =
            patch.cutoff_hz * cutoff_scale * key_factor * std::exp2(patch.filter_env_octaves * env);
        filter_left.Set(cutoff, patch.resonance);
        filter_right.Set(cutoff, patch.resonance);
      }
      left = filter_left.Process(left).low;
      right = filter_right.Process(right).low;
    }
    if (patch.drive > 0.0) {
      left = std::tanh((1.0 + patch.drive) * left) * drive_norm;
      right = std::tanh((1.0 + patch.drive) * right) * drive_norm;
    }

    // Level and velocity are applied after the drive, so the amount of saturation does not change
    // with how hard the note is struck.
    const double amp = patch.amp.Level(t, gate_seconds) * velocity;
    clip.left[i] = static_cast<float>(left * amp);
    clip.right[i] = static_cast<float>(right * amp);
  }
  return clip;
}

}  // namespace assetgen::music
