/*
 * Each function starts from TonePatch's defaults and overrides only the fields that shape its
 * sound; WarmPad starts from WidePad's settings and overrides some of them.
 */
#include "music_patches.h"

namespace assetgen::music {

TonePatch DrivingBass() {
  TonePatch p;
  p.wave = Wave::kSaw;
  p.sub_level = 0.6;
  p.amp = {0.002, 0.18, 0.75, 0.05};
  // With no filter attack the envelope starts at 1, so the cutoff opens at 260 × 2^2.6 ≈ 1,580 Hz
  // for middle C. For MIDI 33 the 0.5 key track scales that by 2^(−27/24) ≈ 0.46, giving about 720
  // Hz.
  p.cutoff_hz = 260.0;
  p.key_track = 0.5;
  p.filter_env_octaves = 2.6;
  p.filter_decay = 0.11;
  p.resonance = 1.1;
  p.drive = 0.8;
  return p;
}

TonePatch RoundBass() {
  TonePatch p;
  p.wave = Wave::kTriangle;
  p.sub_level = 0.35;
  p.amp = {0.012, 0.4, 0.8, 0.15};
  // key_track stays 0, so this cutoff is the same whatever note is played.
  p.cutoff_hz = 700.0;
  p.filter_env_octaves = 0.8;
  p.filter_decay = 0.25;
  p.resonance = 0.6;
  return p;
}

TonePatch WidePad() {
  TonePatch p;
  p.wave = Wave::kSaw;
  p.unison = 5;
  p.detune_cents = 26.0;
  p.stereo_width = 1.0;
  p.amp = {0.18, 0.6, 0.8, 0.45};
  p.cutoff_hz = 1500.0;
  p.filter_env_octaves = 0.6;
  p.filter_attack = 0.25;
  p.filter_decay = 0.8;
  p.resonance = 0.8;
  return p;
}

TonePatch WarmPad() {
  // Wave, stereo width and resonance are kept from WidePad.
  TonePatch p = WidePad();
  p.unison = 4;
  p.detune_cents = 18.0;
  p.amp = {0.5, 1.0, 0.85, 1.2};
  p.cutoff_hz = 900.0;
  p.filter_env_octaves = 0.8;
  p.filter_attack = 1.0;
  p.filter_decay = 1.5;
  return p;
}

TonePatch SawLead() {
  TonePatch p;
  p.wave = Wave::kSaw;
  p.unison = 2;
  p.detune_cents = 10.0;
  p.stereo_width = 0.6;
  p.amp = {0.004, 0.25, 0.72, 0.12};
  p.cutoff_hz = 2200.0;
  p.key_track = 0.6;
  p.filter_env_octaves = 1.3;
  p.filter_decay = 0.18;
  p.resonance = 0.9;
  p.vibrato_cents = 16.0;
  p.vibrato_hz = 5.6;
  p.vibrato_delay = 0.2;
  p.drive = 0.3;
  // The note starts 35 cents sharp and falls back toward pitch, with an 18 ms time constant.
  p.bend_semitones = 0.35;
  p.bend_time = 0.018;
  return p;
}

TonePatch SoftLead() {
  TonePatch p;
  p.wave = Wave::kPulse;
  p.pulse_width = 0.32;
  p.amp = {0.03, 0.4, 0.7, 0.35};
  p.cutoff_hz = 1700.0;
  p.key_track = 0.5;
  p.filter_env_octaves = 0.7;
  // The cutoff sweeps up to 2^0.7 times its base over the first 40 ms, then decays back.
  p.filter_attack = 0.04;
  p.filter_decay = 0.4;
  p.resonance = 0.7;
  p.vibrato_cents = 20.0;
  p.vibrato_hz = 5.0;
  p.vibrato_delay = 0.3;
  return p;
}

TonePatch PluckArp() {
  TonePatch p;
  p.wave = Wave::kPulse;
  p.pulse_width = 0.28;
  p.amp = {0.001, 0.13, 0.0, 0.06};
  p.cutoff_hz = 700.0;
  p.key_track = 0.4;
  p.filter_env_octaves = 3.0;
  p.filter_decay = 0.07;
  p.resonance = 1.3;
  return p;
}

TonePatch GlassBell() {
  TonePatch p;
  p.wave = Wave::kFm;
  p.fm_ratio = 3.5;
  p.fm_index = 2.2;
  p.fm_decay = 0.25;
  // No cutoff or filter envelope is set, so RenderTone skips the filter for this patch entirely.
  p.amp = {0.002, 0.6, 0.0, 0.5};
  return p;
}

}  // namespace assetgen::music
