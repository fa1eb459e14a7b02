/*
 * Renders each drum sound as a stereo Clip, one frame at a time, with t taken from the frame
 * index. Each sound mixes oscillators and Rng noise, passes them through filters, shapes them with
 * Decay and SmoothRamp envelopes and usually soft-clips them with tanh. Most voices render into
 * the left channel, fade the tail, then copy left to right. The crash and the riser instead draw
 * separate noise for each side to sound wide. Noise seeds come from the caller's seed, a fixed
 * constant, or the tom's pitch.
 */
#include "music_drum_voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sound_envelopes.h"
#include "sound_filters.h"
#include "sound_oscillators.h"
#include "sound_rng.h"

namespace assetgen::music {
namespace {

using namespace audio;

// Truncates rather than rounds, so any fractional frame at the end is dropped.
size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kSampleRate);
}

// Callers run this after the left channel is finished, FadeTail included, so the right side gets
// the same fade.
void CopyToRight(Clip& clip) {
  clip.right = clip.left;
}

// Five milliseconds of fade at the end, so a clip cut off while still sounding never clicks.
void FadeTail(Clip& clip) {
  // Capping at the clip length lets a clip shorter than 220 frames fade over its whole length
  // without indexing before the start.
  const size_t n = std::min<size_t>(clip.frames(), 220);
  for (size_t k = 0; k < n; ++k) {
    // k = 0 is the last frame, which gets weight 0; the weight rises toward (n-1)/n further back.
    const float w = static_cast<float>(k) / static_cast<float>(n);
    clip.left[clip.frames() - 1 - k] *= w;
    clip.right[clip.frames() - 1 - k] *= w;
  }
}

// The metallic part of the cymbals: six square waves at unrelated pitches.
class MetalCluster {
 public:
  // Advances all six phases by one sample. Dividing the sum by 6 keeps the mix in the range of a
  // single pulse.
  double Next() {
    static constexpr std::array<double, 6> kHz = {317.0, 452.5, 538.9, 611.7, 797.3, 1021.4};
    double sum = 0.0;
    for (size_t k = 0; k < kHz.size(); ++k) {
      // Every pitch in the table is scaled by 2.1, so 317 becomes 665.7 Hz.
      const double f = kHz[k] * 2.1;
      sum += BlepPulse(phases_[k].Advance(f), f / kSampleRate, 0.5);
    }
    return sum / 6.0;
  }

 private:
  // One Phase per pitch, kept between calls so each wave runs on without jumps.
  std::array<Phase, 6> phases_;
};

// Shared by both hats: tau is the decay constant and seconds the clip length (0.03/0.12 closed,
// 0.2/0.6 open).
Clip RenderHat(uint64_t seed, double tau, double seconds) {
  Clip clip(Frames(seconds));
  Rng rng(seed);
  MetalCluster metal;
  Svf band, high;
  band.Set(9500.0, 1.0);
  high.Set(7000.0, 0.7);
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double raw = 0.6 * metal.Next() + 0.7 * rng.Bipolar();
    // A 9500 Hz band-pass, then the high output of a 7000 Hz filter, so only the bright part of
    // the metal-plus-noise mix is kept.
    const double tone = high.Process(band.Process(raw).band).high;
    clip.left[i] = static_cast<float>(1.6 * tone * SmoothRamp(t, 0.0005) * Decay(t, tau));
  }
  FadeTail(clip);
  CopyToRight(clip);
  return clip;
}

}  // namespace

Clip RenderKick() {
  Clip clip(Frames(0.5));
  Rng rng(0x4B1C);
  Phase body;
  OnePole click_filter;
  click_filter.SetCutoff(2500.0);
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch drops from a punchy 180 Hz to a 47 Hz boom.
    const double f = 47.0 + 135.0 * Decay(t, 0.028) + 250.0 * Decay(t, 0.003);
    const double tone = Sine(body.Advance(f)) * Decay(t, 0.19);
    // A high-passed noise burst on a 0.0025 constant marks the beater's attack.
    const double click = click_filter.Highpass(rng.Bipolar()) * Decay(t, 0.0025);
    const double shaped = std::tanh(1.6 * (tone + 0.35 * click));
    // Fading out from 0.42 s over 0.08 s brings the 0.5 s clip to silence, so the kick needs no
    // FadeTail.
    clip.left[i] =
        static_cast<float>(shaped * SmoothRamp(t, 0.0004) * (1.0 - SmoothRamp(t - 0.42, 0.08)));
  }
  CopyToRight(clip);
  return clip;
}

Clip RenderSnare(uint64_t seed) {
  Clip clip(Frames(0.36));
  Rng rng(seed);
  Phase low, high;
  Svf band, air;
  band.Set(3200.0, 0.8);
  air.Set(6500.0, 0.7);
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The shell modes start up to 25% sharp and settle, so 182 Hz begins near 227.5 Hz.
    const double bend = 1.0 + 0.25 * Decay(t, 0.01);
    const double shell = 0.55 * Sine(low.Advance(182.0 * bend)) * Decay(t, 0.055) +
                         0.3 * Sine(high.Advance(331.0 * bend)) * Decay(t, 0.035);
    const double white = rng.Bipolar();
    // The same noise sample feeds both filters. The wires decay on 0.11, longer than either shell
    // mode.
    const double wires =
        (band.Process(white).band + 0.22 * air.Process(white).high) * Decay(t, 0.11);
    clip.left[i] =
        static_cast<float>(std::tanh(1.3 * (shell + 0.9 * wires)) * SmoothRamp(t, 0.0005));
  }
  FadeTail(clip);
  CopyToRight(clip);
  return clip;
}

Clip RenderClosedHat(uint64_t seed) {
  return RenderHat(seed, 0.03, 0.12);
}

Clip RenderOpenHat(uint64_t seed) {
  return RenderHat(seed, 0.2, 0.6);
}

Clip RenderCrash(uint64_t seed) {
  Clip clip(Frames(2.6));
  // Each side gets its own noise stream while the metal is shared, so the metallic tone stays
  // centred and the wash spreads wide.
  Rng rng_left(seed), rng_right(seed ^ 0x9E37);
  MetalCluster metal;
  Svf high_left, high_right, tone_left, tone_right;
  high_left.Set(4200.0, 0.7);
  high_right.Set(4200.0, 0.7);
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The filters are retuned only every 64 frames. Cutoff falls from 16000 Hz toward 7000 Hz.
    if (i % 64 == 0) {
      // The wash darkens as it dies away.
      const double cutoff = 7000.0 + 9000.0 * Decay(t, 0.5);
      tone_left.Set(cutoff, 0.6);
      tone_right.Set(cutoff, 0.6);
    }
    const double m = 0.5 * metal.Next();
    // A fast part (35%, constant 0.08) gives the strike and a slow part (65%, constant 0.85) the
    // ring.
    const double env = SmoothRamp(t, 0.001) * (0.35 * Decay(t, 0.08) + 0.65 * Decay(t, 0.85));
    const double l = tone_left.Process(high_left.Process(m + rng_left.Bipolar()).high).low;
    const double r = tone_right.Process(high_right.Process(m + rng_right.Bipolar()).high).low;
    clip.left[i] = static_cast<float>(0.9 * l * env);
    clip.right[i] = static_cast<float>(0.9 * r * env);
  }
  // Both channels are already rendered, so there is no CopyToRight here.
  FadeTail(clip);
  return clip;
}

Clip RenderTom(int pitch) {
  Clip clip(Frames(0.55));
  // Seeding from the pitch gives each tom its own stick noise, the same on every call.
  Rng rng(0x7035 + static_cast<uint64_t>(pitch));
  Phase body;
  OnePole thud;
  thud.SetCutoff(1200.0);
  const double base = MidiToHz(pitch);
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch starts at 1.6 times base and falls to base.
    const double f = base * (1.0 + 0.6 * Decay(t, 0.04));
    const double tone = Sine(body.Advance(f)) * Decay(t, 0.2);
    const double stick = thud.Lowpass(rng.Bipolar()) * Decay(t, 0.012);
    clip.left[i] =
        static_cast<float>(std::tanh(1.4 * (tone + 0.6 * stick)) * SmoothRamp(t, 0.0005));
  }
  FadeTail(clip);
  CopyToRight(clip);
  return clip;
}

Clip RenderRiser(double seconds, uint64_t seed) {
  Clip clip(Frames(seconds));
  Rng rng_left(seed), rng_right(seed ^ 0x5A5A);
  Svf left_filter, right_filter;
  for (size_t i = 0; i < clip.frames(); ++i) {
    // x runs from 0 up to just under 1 across the clip.
    const double x = static_cast<double>(i) / static_cast<double>(clip.frames());
    if (i % 32 == 0) {
      // Exponential sweep from 350 to 9000 Hz; at x = 0.5 it is about 1775 Hz. The right filter
      // sits 5% higher for width.
      const double cutoff = 350.0 * std::pow(9000.0 / 350.0, x);
      left_filter.Set(cutoff, 2.0);
      right_filter.Set(cutoff * 1.05, 2.0);
    }
    // x squared gives 0.25 at the midpoint. The last 1.5% ramps to zero, so there is no FadeTail.
    const double level = x * x * (1.0 - SmoothRamp(x - 0.985, 0.015));
    clip.left[i] = static_cast<float>(0.8 * level * left_filter.Process(rng_left.Bipolar()).band);
    clip.right[i] =
        static_cast<float>(0.8 * level * right_filter.Process(rng_right.Bipolar()).band);
  }
  return clip;
}

Clip RenderBoom() {
  Clip clip(Frames(2.2));
  Phase body;
  for (size_t i = 0; i < clip.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A 31 Hz floor plus a 40 Hz falling term. The tanh then adds harmonics to the sine.
    const double f = 31.0 + 40.0 * Decay(t, 0.25);
    const double tone = std::tanh(1.5 * Sine(body.Advance(f))) * Decay(t, 0.6);
    clip.left[i] = static_cast<float>(tone * SmoothRamp(t, 0.002));
  }
  FadeTail(clip);
  CopyToRight(clip);
  return clip;
}

}  // namespace assetgen::music
