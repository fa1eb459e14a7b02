/*
 * Turns compact text notation into Notes appended to a Track. SplitBlanks splits text on spaces,
 * newlines and '|'. ParsePitchClass, ParsePitch and ParseChord read note names and chord symbols,
 * and PlaceIn folds a pitch class into a 12-semitone window that the voicing and bass helpers rely
 * on. Each Add builder steps a running beat, pushing notes with a start, length, MIDI pitch and
 * velocity; rests advance the beat without adding a note. Malformed input throws
 * std::invalid_argument, and AddBars adds a std::logic_error check on total length.
 */
#include "music_notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen::music {
namespace {

// Returns views into text, which last only as long as its storage. Runs of separators give no
// empty tokens, and empty text gives an empty vector.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

double ParseNumber(std::string_view text) {
  double value = 0.0;
  // The end check rejects trailing characters, so "1.5x" throws, as does an empty string.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("bad number: " + std::string(text));
  return value;
}

// Pitch class of a note letter with its accidental, and how many characters it took.
std::pair<int, size_t> ParsePitchClass(std::string_view name) {
  // Indexed by the letter minus 'A'.
  static constexpr int kLetterClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note name: " + std::string(name));
  int pc = kLetterClass[name[0] - 'A'];
  size_t used = 1;
  // Only one accidental is read; any further character is left to the caller.
  if (name.size() > 1 && name[1] == '#') {
    ++pc;
    ++used;
  } else if (name.size() > 1 && name[1] == 'b') {
    --pc;
    ++used;
  }
  // Adding 12 wraps the ends: Cb gives -1, which becomes 11, and B# gives 12, which becomes 0.
  return {(pc + 12) % 12, used};
}

int PlaceIn(int pitch_class, int low) {
  // C++ remainder keeps the sign, hence the second modulo. For D (2) with low 40, (2-40)%12 is -2,
  // which becomes 10, so the result is 50.
  return low + ((pitch_class - low) % 12 + 12) % 12;
}

}  // namespace

int ParsePitch(std::string_view name) {
  // Called here only to validate the letter and count the characters it used.
  const size_t used = ParsePitchClass(name).second;
  std::string_view octave_text = name.substr(used);
  int octave = 0;
  auto [end, error] =
      std::from_chars(octave_text.data(), octave_text.data() + octave_text.size(), octave);
  // The octave may be negative: "C-1" gives 0.
  if (octave_text.empty() || error != std::errc() || end != octave_text.data() + octave_text.size())
    throw std::invalid_argument("bad note name: " + std::string(name));
  // The octave number belongs to the letter: "Cb4" is B3 and "B#3" is C4.
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int accidental = 0;
  if (used == 2) accidental = name[1] == '#' ? 1 : -1;
  // "Bb2" gives 12*3 + 11 - 1 = 46.
  return 12 * (octave + 1) + kLetterSemitone[name[0] - 'A'] + accidental;
}

double AddPhrase(Track& track, double start_beat, std::string_view phrase, float velocity) {
  double beat = start_beat;
  for (std::string_view token : SplitBlanks(phrase)) {
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos)
      throw std::invalid_argument("note without length: " + std::string(token));
    std::string_view pitch_text = token.substr(0, colon);
    std::string_view rest = token.substr(colon + 1);
    float scale = 1.0f;
    const size_t second = rest.find(':');
    if (second != std::string_view::npos) {
      // A third field like "E4:0.5:1.2" scales this note's velocity.
      scale = static_cast<float>(ParseNumber(rest.substr(second + 1)));
      rest = rest.substr(0, second);
    }
    // The length is parsed before the rest check, so a rest with a bad length throws too.
    const double beats = ParseNumber(rest);
    if (pitch_text != "r")
      track.notes.push_back({beat, beats, ParsePitch(pitch_text), velocity * scale});
    beat += beats;
  }
  return beat;
}

std::string Repeat(std::string_view pattern, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += pattern;
  return out;
}

void AddBars(Track& track, int bar, int bars, std::string_view phrase, float velocity) {
  const double end = AddPhrase(track, 4.0 * bar, phrase, velocity);
  // The tolerance absorbs rounding when fractional lengths add up.
  if (std::abs(end - 4.0 * (bar + bars)) > 1e-9)
    throw std::logic_error("phrase at bar " + std::to_string(bar) + " lasts " +
                           std::to_string(end - 4.0 * bar) + " beats, not " +
                           std::to_string(4 * bars));
}

Chord ParseChord(std::string_view symbol) {
  auto [root, used] = ParsePitchClass(symbol);
  std::string_view quality = symbol.substr(used);
  struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
  };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},  {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"dim", {0, 3, 6}},  {"5", {0, 7}},
  };
  // Needs an exact suffix match: "Cm7" gives root 0 with {0,3,7,10}, and "Cmin" throws.
  for (const Quality& q : kQualities)
    if (q.suffix == quality) return {root, q.intervals};
  throw std::invalid_argument("bad chord: " + std::string(symbol));
}

std::vector<Chord> ParseChords(std::string_view symbols) {
  std::vector<Chord> out;
  for (std::string_view s : SplitBlanks(symbols)) out.push_back(ParseChord(s));
  return out;
}

std::vector<int> CloseVoicing(const Chord& chord, int low) {
  std::vector<int> pitches;
  for (int interval : chord.intervals)
    pitches.push_back(PlaceIn((chord.root + interval) % 12, low));
  std::sort(pitches.begin(), pitches.end());
  // Sorting first lets unique drop tones that land on the same pitch.
  pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
  return pitches;
}

int RootIn(const Chord& chord, int low) {
  return PlaceIn(chord.root, low);
}

void AddPadChords(Track& track, double start_beat, std::string_view chords, double beats_each,
                  int low, float velocity) {
  double beat = start_beat;
  for (const Chord& chord : ParseChords(chords)) {
    for (int pitch : CloseVoicing(chord, low))
      track.notes.push_back({beat, beats_each, pitch, velocity});
    beat += beats_each;
  }
}

void AddSteps(Track& track, double start_beat, std::string_view pattern, double step_beats,
              int pitch, float velocity) {
  double beat = start_beat;
  for (char c : pattern) {
    // '|' and spaces cost no step. Any other character, a newline included, is a rest that
    // advances the beat.
    if (c == '|' || c == ' ') continue;
    float level = 0.0f;
    switch (c) {
      case 'X':
        level = 1.0f;
        break;
      case 'x':
        level = 0.72f;
        break;
      case 'o':
        level = 0.48f;
        break;
      case 'g':
        level = 0.28f;
        break;
      default:
        break;
    }
    // Step level times velocity: 'o' at 0.9 gives 0.432.
    if (level > 0.0f) track.notes.push_back({beat, step_beats, pitch, velocity * level});
    beat += step_beats;
  }
}

void AddBassLine(Track& track, double start_beat, std::string_view chords, double beats_each,
                 std::string_view pattern, double step_beats, int low, float velocity) {
  double chord_beat = start_beat;
  for (const Chord& chord : ParseChords(chords)) {
    const int root = RootIn(chord, low);
    double beat = chord_beat;
    Note* last = nullptr;
    // The epsilon stops an extra step from float drift; 4 beats at 0.5 per step gives 8 steps.
    for (double done = 0.0; done + 1e-9 < beats_each; done += step_beats) {
      // The rounded step index picks the pattern character and wraps, restarting at every chord.
      const char c = pattern[static_cast<size_t>(done / step_beats + 0.5) % pattern.size()];
      int pitch = -1;
      if (c == 'R') pitch = root;
      if (c == 'o') pitch = root + 12;
      if (c == 'f') pitch = root + 7;
      if (pitch >= 0) {
        track.notes.push_back({beat, step_beats, pitch, velocity});
        // Taken after the push, so later '-' steps stretch this note. Every later push resets it.
        last = &track.notes.back();
      } else if (c == '-' && last) {
        last->beats += step_beats;
      } else {
        last = nullptr;
      }
      beat += step_beats;
    }
    chord_beat += beats_each;
  }
}

void AddArpeggio(Track& track, double start_beat, std::string_view chords, double beats_each,
                 const std::vector<int>& order, double step_beats, int low, float velocity) {
  double chord_beat = start_beat;
  // Not reset per chord, so the order keeps running across chord changes.
  size_t step = 0;
  for (const Chord& chord : ParseChords(chords)) {
    const std::vector<int> tones = CloseVoicing(chord, low);
    const int n = static_cast<int>(tones.size());
    for (double done = 0.0; done + 1e-9 < beats_each; done += step_beats, ++step) {
      const int index = order[step % order.size()];
      // A triad with index 4 plays tones[1] an octave up.
      const int pitch = tones[index % n] + 12 * (index / n);
      track.notes.push_back({chord_beat + done, step_beats, pitch, velocity});
    }
    chord_beat += beats_each;
  }
}

void AddRoll(Track& track, double start_beat, double beats, double step_beats, int pitch,
             float from, float to) {
  // Rounded: 1 beat in 0.25 steps gives 4 hits.
  const int steps = static_cast<int>(beats / step_beats + 0.5);
  for (int i = 0; i < steps; ++i) {
    // Linear from `from` to `to`; a single hit gets `to`.
    const float x = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 1.0f;
    track.notes.push_back({start_beat + i * step_beats, step_beats, pitch, from + (to - from) * x});
  }
}

void AddDoubling(Track& track, const Track& source, double from_beat, double to_beat, int semitones,
                 float velocity_scale) {
  for (const Note& note : source.notes)
    if (note.beat >= from_beat && note.beat < to_beat)
      track.notes.push_back(
          {note.beat, note.beats, note.pitch + semitones, note.velocity * velocity_scale});
}

}  // namespace assetgen::music
