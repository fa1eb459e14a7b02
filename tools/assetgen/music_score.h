#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "sound_envelopes.h"

namespace assetgen::music {

// One note of a part: when (in beats from the start of the song), how long it is held (beats),
// which key (MIDI number, 60 = middle C) and how hard it is struck (0..1).
struct Note {
  double beat;
  double beats;
  int pitch;
  float velocity;
};

// What sounds a part's notes: the tone synth with the part's patch, or one of the drum voices.
enum class Voice { kTone, kKick, kSnare, kClosedHat, kOpenHat, kCrash, kTom, kRiser, kBoom };

enum class Wave { kSaw, kPulse, kTriangle, kSine, kFm };

// Settings of the subtractive/FM tone synth.
struct TonePatch {
  Wave wave = Wave::kSaw;
  double pulse_width = 0.5;
  int unison = 1;             // oscillators per note
  double detune_cents = 0.0;  // spread between the outermost unison oscillators
  double stereo_width = 0.0;  // 0: all in the middle, 1: outermost oscillators hard left/right
  double sub_level = 0.0;     // square one octave down
  audio::Adsr amp;
  double cutoff_hz = 18000.0;
  double key_track = 0.0;  // 1: the cutoff follows the pitch fully (relative to middle C)
  double filter_env_octaves = 0.0;
  double filter_attack = 0.0;  // seconds
  double filter_decay = 0.2;   // seconds
  double resonance = 0.707;
  double vibrato_cents = 0.0;
  double vibrato_hz = 5.5;
  double vibrato_delay = 0.25;  // seconds before the vibrato fades in
  double fm_ratio = 1.0;
  double fm_index = 0.0;
  double fm_decay = 0.3;        // seconds for the index to fall to a quarter of its start
  double drive = 0.0;           // tanh saturation after the filter
  double bend_semitones = 0.0;  // the note starts this far above its pitch and slides down
  double bend_time = 0.03;      // seconds
};

// Piecewise-linear curve over beats; a part reads it at each note's start.
using Curve = std::vector<std::pair<double, double>>;
double CurveAt(const Curve& curve, double beat, double fallback);

struct Track {
  std::string name;
  Voice voice = Voice::kTone;
  TonePatch patch;
  std::vector<Note> notes;
  double gain = 1.0;
  double pan = 0.0;     // -1 left .. 1 right
  double reverb = 0.0;  // send levels
  double delay = 0.0;
  double gate = 0.92;   // fraction of a note's length that the key is held
  bool ducked = false;  // pumped by the kick
  bool ducks = false;   // its notes duck the ducked parts
  Curve cutoff_scale;   // multiplies the patch cutoff
  Curve level;          // multiplies the gain
};

struct Song {
  std::string title;
  double bpm = 120.0;
  size_t frames = 0;  // exact length in sample frames
  std::vector<Track> tracks;
  double delay_beats = 0.75;
  double delay_feedback = 0.35;
  double reverb_decay = 0.84;  // comb feedback
  double reverb_damping = 0.3;
  double duck_depth = 0.35;
  double duck_release = 0.16;     // seconds
  double loudness_db = -14.0;     // RMS the mix is brought to before limiting
  double ceiling_db = -1.5;       // limiter ceiling
  double fade_out_seconds = 2.0;  // ends at zero on the last frame

  double SecondsPerBeat() const { return 60.0 / bpm; }
};

}  // namespace assetgen::music
