// The in-game music. 150 BPM, D minor, 88 bars and a ringing last chord:
//
//   bar  0  intro       pads and arpeggio opening up, the kick joins at bar 4
//   bar  8  build       drums and bass come in
//   bar 16  theme       the main melody, twice
//   bar 32  variation   a higher counter-melody over new chords, galloping bass
//   bar 48  breakdown   drums out: warm pad, bells and a quiet lead
//   bar 56  rebuild     snare roll and riser over the dominant
//   bar 60  finale      the theme with bells an octave up, then the counter-melody
//   bar 84  ending      cadence into the last chord at bar 88, held to the end
#include <initializer_list>

#include "music_notation.h"
#include "music_patches.h"
#include "music_tracks.h"

namespace assetgen::music {
namespace {

constexpr size_t kFrames = 6374016;

constexpr double Bar(double bar) {
  return 4.0 * bar;
}

constexpr int kIntro = 0, kBuild = 8, kTheme = 16, kVariation = 32, kBreakdown = 48, kRebuild = 56,
              kFinale = 60, kFinaleB = 76, kEnding = 84, kLast = 88;

// The last chord's pad is held from bar 88 to the last frame (9.34 beats at 0.4 s a beat):
// the game starts the track again the moment it ends, so its end runs on into the opening
// D minor with no silence between.
constexpr double kLastChordBeats = kFrames / 44100.0 / 0.4 - Bar(kLast);

constexpr const char* kIntroChords = "Dm Bb C A Dm Bb C A";
constexpr const char* kThemeChords = "Dm Bb C A Dm Bb Gm A";
constexpr const char* kVariationChords = "Gm Dm Bb F Gm Dm C A";
constexpr const char* kBreakdownChords = "Bb F Gm A Bb F Gm A";
constexpr const char* kRebuildChords = "Bb C A A";
constexpr const char* kEndingChords = "Bb C A A";

// Eight bars each.
constexpr const char* kThemeMelody =
    "D5:1 A4:0.5 D5:0.5 F5:1 E5:0.5 D5:0.5 | F5:1.5 G5:0.5 F5:0.5 D5:0.5 Bb4:1 |"
    "C5:1 E5:0.5 G5:0.5 C6:1 Bb5:0.5 A5:0.5 | A5:2 G5:0.5 F5:0.5 E5:0.5 C#5:0.5 |"
    "D5:1 A4:0.5 D5:0.5 F5:1 A5:1 | Bb5:1.5 A5:0.5 G5:0.5 F5:0.5 D5:1 |"
    "G5:1 Bb5:0.5 A5:0.5 G5:1 F5:0.5 G5:0.5 | A5:2.5 r:0.5 A4:0.5 C#5:0.5";
constexpr const char* kCounterMelody =
    "Bb5:1 A5:0.5 G5:0.5 D6:2 | C6:0.5 Bb5:0.5 A5:1 F5:1 A5:1 |"
    "Bb5:1 D6:1 F6:1.5 D6:0.5 | C6:2 A5:1 C6:1 |"
    "Bb5:1 A5:0.5 G5:0.5 D6:1 G6:1 | F6:1.5 E6:0.5 D6:0.5 C6:0.5 A5:1 |"
    "C6:0.5 D6:0.5 E6:0.5 G6:0.5 F6:1 E6:1 | E6:2 C#6:1 A5:1";
constexpr const char* kBreakdownMelody =
    "F5:2 D5:2 | C5:3 A4:1 | Bb4:2 D5:2 | C#5:4 |"
    "F5:2 G5:1 F5:1 | A5:3 F5:1 | G5:2 Bb5:2 | A5:4";
constexpr const char* kEndingMelody =
    "D6:1.5 C6:0.5 Bb5:1 F5:1 | G5:1 C6:1 E6:1.5 D6:0.5 | C#6:2 E6:2 |"
    "A6:2 G6:0.5 F6:0.5 E6:0.5 C#6:0.5";

// A tom run down the last two beats of a bar.
constexpr const char* kTomFill =
    "r:2 A3:0.25 A3:0.25 F3:0.25 F3:0.25 D3:0.25 D3:0.25 A2:0.25 A2:0.25";

// Indices into the chord's close voicing; past its size they climb by octaves.
const std::vector<int> kArpUpDown = {0, 1, 2, 3, 4, 3, 2, 1};
const std::vector<int> kBellWalk = {0, 2, 1, 3, 2, 4, 3, 1};

constexpr int kBassLow = 33;  // A1
constexpr int kPadLow = 57;   // A3
constexpr int kArpLow = 62;   // D4

Track MakeTrack(const char* name, Voice voice, double gain, double pan) {
  Track t;
  t.name = name;
  t.voice = voice;
  t.gain = gain;
  t.pan = pan;
  return t;
}

Track MakeTone(const char* name, const TonePatch& patch, double gain, double pan) {
  Track t = MakeTrack(name, Voice::kTone, gain, pan);
  t.patch = patch;
  return t;
}

void Pads(Song& song) {
  Track pad = MakeTone("pad", WidePad(), 0.17, 0.0);
  pad.ducked = true;
  pad.reverb = 0.35;
  pad.gate = 1.0;
  AddPadChords(pad, Bar(kIntro), kIntroChords, 4, kPadLow, 0.8f);
  AddPadChords(pad, Bar(kBuild), kIntroChords, 4, kPadLow, 0.85f);
  for (int bar : {kTheme, kTheme + 8, kFinale, kFinale + 8})
    AddPadChords(pad, Bar(bar), kThemeChords, 4, kPadLow, 0.9f);
  for (int bar : {kVariation, kVariation + 8, kFinaleB})
    AddPadChords(pad, Bar(bar), kVariationChords, 4, kPadLow, 0.9f);
  AddPadChords(pad, Bar(kRebuild), kRebuildChords, 4, kPadLow, 0.9f);
  AddPadChords(pad, Bar(kEnding), kEndingChords, 4, kPadLow, 0.95f);
  // The last chord, with its root an octave down.
  AddPadChords(pad, Bar(kLast), "Dm", kLastChordBeats, kPadLow, 1.0f);
  AddPadChords(pad, Bar(kLast), "D", kLastChordBeats, kPadLow - 12, 0.6f);
  // The intro opens from dull to bright; the rebuild sweeps up into the finale.
  pad.cutoff_scale = {{Bar(kIntro), 0.5},
                      {Bar(kBuild), 1.0},
                      {Bar(kRebuild), 0.5},
                      {Bar(kFinale) - 0.01, 1.5},
                      {Bar(kFinale), 1.0}};
  song.tracks.push_back(pad);

  Track warm = MakeTone("breakdown pad", WarmPad(), 0.2, 0.0);
  warm.reverb = 0.5;
  warm.gate = 1.0;
  AddPadChords(warm, Bar(kBreakdown), kBreakdownChords, 4, kPadLow, 0.9f);
  song.tracks.push_back(warm);
}

void Bass(Song& song) {
  Track bass = MakeTone("bass", DrivingBass(), 0.42, 0.0);
  bass.ducked = true;
  bass.gate = 0.85;
  AddBassLine(bass, Bar(2), "C A Dm Bb C A", 4, "R-------", 0.5, kBassLow, 0.6f);
  AddBassLine(bass, Bar(kBuild), "Dm Bb C A", 4, "R.R.R.R.", 0.5, kBassLow, 0.8f);
  AddBassLine(bass, Bar(kBuild + 4), "Dm Bb C A", 4, "RRoRRoRo", 0.5, kBassLow, 0.85f);
  for (int bar : {kTheme, kTheme + 8, kFinale, kFinale + 8})
    AddBassLine(bass, Bar(bar), kThemeChords, 4, "RRoRRoRo", 0.5, kBassLow, 0.9f);
  for (int bar : {kVariation, kVariation + 8, kFinaleB})
    AddBassLine(bass, Bar(bar), kVariationChords, 4, "R.RRR.RRR.RRR.oR", 0.25, kBassLow, 0.9f);
  AddBassLine(bass, Bar(kBreakdown), kBreakdownChords, 4, "R-------", 0.5, kBassLow, 0.65f);
  AddBassLine(bass, Bar(kRebuild), kRebuildChords, 4, "RRRRRRRR", 0.5, kBassLow, 0.85f);
  AddBassLine(bass, Bar(kEnding), "Bb C A", 4, "RRoRRoRo", 0.5, kBassLow, 0.9f);
  AddBassLine(bass, Bar(kEnding + 3), "A", 4, "R.R.R.Ro", 0.5, kBassLow, 0.9f);
  AddBassLine(bass, Bar(kLast), "D", 8, "R", 8, kBassLow, 1.0f);
  song.tracks.push_back(bass);
}

void Leads(Song& song) {
  Track lead = MakeTone("lead", SawLead(), 0.4, 0.0);
  lead.reverb = 0.2;
  lead.delay = 0.22;
  for (int bar : {kTheme, kTheme + 8, kFinale, kFinale + 8})
    AddBars(lead, bar, 8, kThemeMelody, 0.9f);
  for (int bar : {kVariation, kVariation + 8, kFinaleB})
    AddBars(lead, bar, 8, kCounterMelody, 0.85f);
  AddBars(lead, kEnding, 4, kEndingMelody, 0.9f);
  AddPhrase(lead, Bar(kLast), "D6:8", 0.9f);

  // Bells an octave above the lead where the music should sparkle.
  Track bells = MakeTone("lead bells", GlassBell(), 0.13, -0.5);
  bells.delay = 0.3;
  bells.reverb = 0.25;
  AddDoubling(bells, lead, Bar(kVariation + 8), Bar(kBreakdown), 12, 1.0f);
  AddDoubling(bells, lead, Bar(kFinale + 8), Bar(kLast + 1), 12, 1.0f);
  song.tracks.push_back(lead);
  song.tracks.push_back(bells);

  Track soft = MakeTone("breakdown lead", SoftLead(), 0.3, 0.15);
  soft.reverb = 0.45;
  soft.delay = 0.35;
  AddBars(soft, kBreakdown, 8, kBreakdownMelody, 0.85f);
  song.tracks.push_back(soft);
}

void Arpeggios(Song& song) {
  Track arp = MakeTone("arpeggio", PluckArp(), 0.2, 0.5);
  arp.ducked = true;
  arp.delay = 0.25;
  AddArpeggio(arp, Bar(kIntro), kIntroChords, 4, kArpUpDown, 0.25, kArpLow, 0.8f);
  AddArpeggio(arp, Bar(kBuild), kIntroChords, 4, kArpUpDown, 0.25, kArpLow, 0.85f);
  for (int bar : {kTheme, kTheme + 8, kFinale, kFinale + 8})
    AddArpeggio(arp, Bar(bar), kThemeChords, 4, kArpUpDown, 0.25, kArpLow, 0.8f);
  AddArpeggio(arp, Bar(kVariation + 8), kVariationChords, 4, kArpUpDown, 0.25, kArpLow, 0.7f);
  AddArpeggio(arp, Bar(kRebuild), kRebuildChords, 4, kArpUpDown, 0.25, kArpLow, 0.85f);
  AddArpeggio(arp, Bar(kFinaleB), kVariationChords, 4, kArpUpDown, 0.25, kArpLow, 0.8f);
  AddArpeggio(arp, Bar(kEnding), kEndingChords, 4, kArpUpDown, 0.25, kArpLow, 0.85f);
  arp.cutoff_scale = {{Bar(kIntro), 0.6},   {Bar(kBuild), 1.0},  {Bar(kTheme), 1.0},
                      {Bar(kRebuild), 0.6}, {Bar(kFinale), 1.4}, {Bar(kLast), 1.4}};
  song.tracks.push_back(arp);

  Track bells = MakeTone("breakdown bells", GlassBell(), 0.11, -0.5);
  bells.delay = 0.35;
  bells.reverb = 0.4;
  AddArpeggio(bells, Bar(kBreakdown), kBreakdownChords, 4, kBellWalk, 0.5, kArpLow + 5, 0.8f);
  song.tracks.push_back(bells);
}

void Drums(Song& song) {
  constexpr const char* kFour = "X...X...X...X...";
  constexpr const char* kFourPush = "X...X...X...X.x.";
  constexpr const char* kBackbeat = "....X.......X...";
  constexpr const char* kBackbeatFill = "....X.......X.xX";
  constexpr const char* kGhosted = "....X..g....X.g.";
  constexpr const char* kSixteenths = "xo.ox.o.xo.ox.o.";
  constexpr const char* kOffbeats = "..x...x...x...x.";

  Track kick = MakeTrack("kick", Voice::kKick, 0.5, 0.0);
  kick.ducks = true;
  Track snare = MakeTrack("snare", Voice::kSnare, 0.42, 0.0);
  snare.reverb = 0.2;
  Track hat = MakeTrack("closed hat", Voice::kClosedHat, 0.24, 0.4);
  Track open = MakeTrack("open hat", Voice::kOpenHat, 0.14, -0.4);
  Track crash = MakeTrack("crash", Voice::kCrash, 0.3, 0.0);
  crash.reverb = 0.2;
  Track toms = MakeTrack("toms", Voice::kTom, 0.26, 0.0);
  toms.reverb = 0.15;
  Track riser = MakeTrack("riser", Voice::kRiser, 0.22, 0.0);
  riser.reverb = 0.3;
  Track boom = MakeTrack("boom", Voice::kBoom, 0.6, 0.0);

  // Intro: the kick creeps in, a roll and a riser lead into the build.
  AddSteps(kick, Bar(4), Repeat("X.......", 4), 0.25, 0, 0.7f);
  AddSteps(kick, Bar(6), Repeat("X...", 8), 0.25, 0, 0.8f);
  AddSteps(hat, Bar(4), Repeat("..o.", 8) + Repeat("..x.", 8), 0.25, 0, 1.0f);
  AddRoll(snare, Bar(7) + 2, 2, 0.25, 0, 0.2f, 0.8f);
  riser.notes.push_back({Bar(6), 8, 0, 1.0f});

  // Build.
  for (int b = kBuild; b < kBuild + 8; ++b) AddSteps(kick, Bar(b), kFour, 0.25, 0, 1.0f);
  for (int b = kBuild; b < kBuild + 4; ++b) AddSteps(hat, Bar(b), kOffbeats, 0.25, 0, 1.0f);
  for (int b = kBuild + 4; b < kBuild + 8; ++b) {
    AddSteps(hat, Bar(b), kSixteenths, 0.25, 0, 1.0f);
    AddSteps(open, Bar(b), kOffbeats, 0.25, 0, 0.8f);
    AddSteps(snare, Bar(b), b == kBuild + 7 ? kBackbeatFill : kBackbeat, 0.25, 0, 1.0f);
  }
  riser.notes.push_back({Bar(kBuild + 6), 8, 0, 0.9f});

  // Theme, variation and finale share the groove; every eighth bar ends in a tom fill.
  auto groove = [&](int first, int bars, const char* snare_pattern) {
    for (int b = first; b < first + bars; ++b) {
      const bool fill = (b - first) % 8 == 7;
      AddSteps(kick, Bar(b), (b - first) % 4 == 3 ? kFourPush : kFour, 0.25, 0, 1.0f);
      AddSteps(hat, Bar(b), kSixteenths, 0.25, 0, 1.0f);
      AddSteps(open, Bar(b), kOffbeats, 0.25, 0, 1.0f);
      if (fill) {
        AddSteps(snare, Bar(b), "....X...........", 0.25, 0, 1.0f);
        AddBars(toms, b, 1, kTomFill, 0.9f);
      } else {
        AddSteps(snare, Bar(b), snare_pattern, 0.25, 0, 1.0f);
      }
    }
  };
  groove(kTheme, 16, kBackbeat);
  groove(kVariation, 16, kGhosted);
  groove(kFinale, 16, kBackbeat);
  groove(kFinaleB, 8, kGhosted);
  for (int bar : {kTheme, kTheme + 8, kVariation, kVariation + 8, kFinale, kFinale + 8, kFinaleB})
    crash.notes.push_back({Bar(bar), 1, 0, 1.0f});
  for (int bar : {kTheme, kFinale}) boom.notes.push_back({Bar(bar), 1, 0, 1.0f});
  riser.notes.push_back({Bar(kVariation - 2), 8, 0, 0.7f});

  // Breakdown: only soft hats in its second half.
  boom.notes.push_back({Bar(kBreakdown), 1, 0, 0.9f});
  crash.notes.push_back({Bar(kBreakdown), 1, 0, 0.7f});
  for (int b = kBreakdown + 4; b < kRebuild; ++b) AddSteps(hat, Bar(b), kOffbeats, 0.25, 0, 0.6f);

  // Rebuild: quarters, eighths, then sixteenths of snare over a steady kick, a beat of silence.
  AddSteps(kick, Bar(kRebuild), Repeat("X...", 15), 0.25, 0, 0.9f);
  AddRoll(snare, Bar(kRebuild), 4, 1.0, 0, 0.35f, 0.45f);
  AddRoll(snare, Bar(kRebuild + 1), 4, 0.5, 0, 0.45f, 0.6f);
  AddRoll(snare, Bar(kRebuild + 2), 7.5, 0.25, 0, 0.6f, 1.0f);
  riser.notes.push_back({Bar(kRebuild), 15.5, 0, 1.0f});

  // Ending: the groove, a last fill, then everything on the final chord.
  for (int b = kEnding; b < kEnding + 3; ++b) {
    AddSteps(kick, Bar(b), kFour, 0.25, 0, 1.0f);
    AddSteps(hat, Bar(b), kSixteenths, 0.25, 0, 1.0f);
    AddSteps(snare, Bar(b), kBackbeat, 0.25, 0, 1.0f);
  }
  AddSteps(kick, Bar(kEnding + 3), "X...X...X.X.X.X.", 0.25, 0, 1.0f);
  AddRoll(snare, Bar(kEnding + 3), 2, 0.25, 0, 0.5f, 0.8f);
  AddBars(toms, kEnding + 3, 1, kTomFill, 1.0f);
  crash.notes.push_back({Bar(kEnding), 1, 0, 1.0f});
  riser.notes.push_back({Bar(kEnding + 2), 8, 0, 0.8f});
  kick.notes.push_back({Bar(kLast), 1, 0, 1.0f});
  crash.notes.push_back({Bar(kLast), 1, 0, 1.0f});
  boom.notes.push_back({Bar(kLast), 1, 0, 1.0f});

  for (Track* t : {&kick, &snare, &hat, &open, &crash, &toms, &riser, &boom})
    song.tracks.push_back(std::move(*t));
}

}  // namespace

Song ComposeBattleTrack() {
  Song song;
  song.title = "Boss Battle";
  song.bpm = 150.0;
  song.frames = kFrames;
  song.delay_beats = 0.75;
  song.delay_feedback = 0.35;
  song.reverb_decay = 0.84;
  song.reverb_damping = 0.3;
  song.duck_depth = 0.35;
  song.duck_release = 0.14;
  // Room for the game's effects on top: the body near -20 dBFS RMS, peaks under -6 dBFS
  // once encoded (Vorbis adds up to about a decibel over the ceiling).
  song.loudness_db = -20.0;
  song.ceiling_db = -7.0;
  // Only the last fifth of a second fades, to reach zero on the last frame: the track's end
  // is followed at once by its start again, never by silence.
  song.fade_out_seconds = 0.2;
  Pads(song);
  Bass(song);
  Leads(song);
  Arpeggios(song);
  Drums(song);
  return song;
}

}  // namespace assetgen::music
