#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "music_score.h"

namespace assetgen::music {

// "C4" is 60, "A4" 69, "C#5" 73, "Bb2" 46. Throws std::invalid_argument on anything else.
int ParsePitch(std::string_view name);

// Appends a phrase written as blank-separated "pitch:beats" tokens, optionally
// "pitch:beats:velocity" (velocity scales `velocity`); "r:beats" is a rest. Notes follow one
// another from `start_beat`. Returns the beat just after the last token.
double AddPhrase(Track& track, double start_beat, std::string_view phrase, float velocity);

// `count` copies of `pattern` end to end.
std::string Repeat(std::string_view pattern, int count);

// AddPhrase for a phrase that must fill exactly `bars` bars of 4 beats: throws
// std::logic_error when its lengths add up to anything else, which catches a mistyped note.
void AddBars(Track& track, int bar, int bars, std::string_view phrase, float velocity);

// A chord symbol: root and quality, e.g. "Dm", "Bb", "A7", "Fmaj7", "Esus4", "Amadd9".
struct Chord {
  int root;                    // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, starting with 0
};
Chord ParseChord(std::string_view symbol);

// Blank-separated chord symbols, one per `beats_each` beats.
std::vector<Chord> ParseChords(std::string_view symbols);

// The chord's tones, each placed in the octave [low, low + 12), sorted upwards.
std::vector<int> CloseVoicing(const Chord& chord, int low);

// The root placed in [low, low + 12).
int RootIn(const Chord& chord, int low);

// Sustained chords: one note per chord tone in close position above `low`.
void AddPadChords(Track& track, double start_beat, std::string_view chords, double beats_each,
                  int low, float velocity);

// A step pattern of one drum voice, one character per step: 'X' accent, 'x' normal, 'o' soft,
// 'g' ghost, anything else a rest; '|' is skipped, to mark bars for the reader.
void AddSteps(Track& track, double start_beat, std::string_view pattern, double step_beats,
              int pitch, float velocity);

// A bass line over the chords: per step 'R' the root (placed in [low, low + 12)), 'o' the root
// an octave up, 'f' the fifth, '-' holds the note before, anything else a rest. The pattern
// restarts for every chord.
void AddBassLine(Track& track, double start_beat, std::string_view chords, double beats_each,
                 std::string_view pattern, double step_beats, int low, float velocity);

// An arpeggio over the chords: step i plays tone `order[i % order.size()]` of the close voicing
// above `low`, where indices past the chord's size climb by octaves.
void AddArpeggio(Track& track, double start_beat, std::string_view chords, double beats_each,
                 const std::vector<int>& order, double step_beats, int low, float velocity);

// A run of evenly spaced hits whose velocity goes from `from` to `to` (a snare roll).
void AddRoll(Track& track, double start_beat, double beats, double step_beats, int pitch,
             float from, float to);

// Copies every note of `source` that starts in [from_beat, to_beat), moved by `semitones`.
void AddDoubling(Track& track, const Track& source, double from_beat, double to_beat, int semitones,
                 float velocity_scale);

}  // namespace assetgen::music
