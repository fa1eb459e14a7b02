// The title-screen music. 100 BPM, A minor, nine bars and a last chord:
//
//   bar 0  intro    a warm pad swells in under slow bells
//   bar 2  theme    the melody over Am F C G, light half-time drums and bass
//   bar 6  answer   the melody climbs over Dm F E, the drums double up, a roll and a riser
//   bar 9  close    resolves on A minor and dies away by the end of the track
#include "music_notation.h"
#include "music_patches.h"
#include "music_tracks.h"

namespace assetgen::music {
namespace {

constexpr size_t kFrames = 1069056;

constexpr double Bar(double bar) {
  return 4.0 * bar;
}

constexpr int kIntro = 0, kTheme = 2, kAnswer = 6, kClose = 9;

constexpr const char* kChords = "Am Fmaj7 Am F C G Dm F E";
constexpr const char* kThemeMelody =
    "E5:1.5 A4:0.5 C5:1 E5:1 | F5:1.5 E5:0.5 C5:2 | G5:1.5 E5:0.5 D5:1 C5:1 | D5:3 B4:1";
constexpr const char* kAnswerMelody =
    "A5:1.5 F5:0.5 D5:1 F5:1 | C6:1.5 A5:0.5 F5:1 A5:1 | E5:1 G#5:1 B5:1.5 G#5:0.5";
const std::vector<int> kBellWalk = {0, 1, 2, 3, 4, 3, 2, 1};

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

void Harmony(Song& song) {
  Track pad = MakeTone("pad", WarmPad(), 0.2, 0.0);
  pad.ducked = true;
  pad.reverb = 0.5;
  pad.gate = 1.0;  // each chord releases under the next one's attack: no gap between them
  AddPadChords(pad, Bar(kIntro), kChords, 4, 57, 0.85f);
  AddPadChords(pad, Bar(kClose), "Amadd9", 6, 57, 0.9f);
  pad.level = {{Bar(kIntro), 0.75}, {Bar(kTheme), 1.0}};
  pad.cutoff_scale = {{Bar(kIntro), 0.6}, {Bar(kTheme), 1.0}, {Bar(kClose), 1.3}};
  song.tracks.push_back(pad);

  Track bells = MakeTone("bells", GlassBell(), 0.12, -0.5);
  bells.reverb = 0.35;
  bells.delay = 0.4;
  AddArpeggio(bells, Bar(kIntro), kChords, 4, kBellWalk, 0.5, 64, 0.8f);
  AddBars(bells, kClose, 1, "A4:0.5 C5:0.5 E5:0.5 B5:0.5 A5:2", 0.7f);
  bells.level = {{Bar(kIntro), 0.5}, {Bar(kTheme), 1.0}};
  song.tracks.push_back(bells);

  Track bass = MakeTone("bass", RoundBass(), 0.4, 0.0);
  bass.ducked = true;
  bass.gate = 0.9;
  AddBassLine(bass, Bar(kIntro), "Am F", 4, "R-------", 0.5, 33, 0.6f);
  AddBassLine(bass, Bar(kTheme), "Am F C G Dm F", 4, "R--R--R-", 0.5, 33, 0.85f);
  AddBassLine(bass, Bar(kAnswer + 2), "E", 4, "R-R-R-RR", 0.5, 33, 0.9f);
  AddBassLine(bass, Bar(kClose), "A", 6, "R", 6, 33, 0.9f);
  song.tracks.push_back(bass);
}

void Melody(Song& song) {
  Track lead = MakeTone("lead", SoftLead(), 0.3, 0.1);
  lead.reverb = 0.4;
  lead.delay = 0.3;
  AddBars(lead, kTheme, 4, kThemeMelody, 0.85f);
  AddBars(lead, kAnswer, 3, kAnswerMelody, 0.9f);
  AddPhrase(lead, Bar(kClose), "A5:4", 0.85f);
  song.tracks.push_back(lead);
}

void Drums(Song& song) {
  Track kick = MakeTrack("kick", Voice::kKick, 0.42, 0.0);
  kick.ducks = true;
  Track snare = MakeTrack("snare", Voice::kSnare, 0.4, 0.0);
  snare.reverb = 0.35;
  Track hat = MakeTrack("hat", Voice::kClosedHat, 0.15, 0.4);
  Track crash = MakeTrack("crash", Voice::kCrash, 0.22, 0.0);
  crash.reverb = 0.3;
  Track riser = MakeTrack("riser", Voice::kRiser, 0.2, 0.0);
  riser.reverb = 0.3;
  Track boom = MakeTrack("boom", Voice::kBoom, 0.5, 0.0);

  // Theme: half time, kick on one and three, snare on three.
  AddSteps(kick, Bar(kTheme), Repeat("X.......X.......", 4), 0.25, 0, 0.85f);
  AddSteps(snare, Bar(kTheme), Repeat("........X.......", 4), 0.25, 0, 0.7f);
  AddSteps(hat, Bar(kTheme), Repeat("..x...x...x...x.", 4), 0.25, 0, 0.8f);
  crash.notes.push_back({Bar(kTheme), 1, 0, 0.6f});

  // Answer: four to the floor, busier hats, a roll and a riser into the last chord.
  AddSteps(kick, Bar(kAnswer), Repeat("X...X...X...X...", 2) + "X...X...X...X.X.", 0.25, 0, 0.9f);
  AddSteps(snare, Bar(kAnswer), Repeat("....X.......X...", 2) + "....X...", 0.25, 0, 0.75f);
  AddRoll(snare, Bar(kAnswer + 2) + 2, 2, 0.25, 0, 0.3f, 0.8f);
  AddSteps(hat, Bar(kAnswer), Repeat("xoxo", 12), 0.25, 0, 1.0f);
  crash.notes.push_back({Bar(kAnswer), 1, 0, 0.7f});
  riser.notes.push_back({Bar(kAnswer + 2), 4, 0, 0.9f});

  kick.notes.push_back({Bar(kClose), 1, 0, 0.9f});
  crash.notes.push_back({Bar(kClose), 1, 0, 0.9f});
  boom.notes.push_back({Bar(kClose), 1, 0, 0.9f});

  for (Track* t : {&kick, &snare, &hat, &crash, &riser, &boom})
    song.tracks.push_back(std::move(*t));
}

}  // namespace

Song ComposeTitleTrack() {
  Song song;
  song.title = "Brivanta";
  song.bpm = 100.0;
  song.frames = kFrames;
  song.delay_beats = 0.75;
  song.delay_feedback = 0.4;
  song.reverb_decay = 0.86;
  song.reverb_damping = 0.35;
  song.duck_depth = 0.2;
  song.duck_release = 0.2;
  // As loud as the in-game track, so that starting a game does not jump in level.
  song.loudness_db = -20.0;
  song.ceiling_db = -7.0;
  song.fade_out_seconds = 2.2;
  Harmony(song);
  Melody(song);
  Drums(song);
  return song;
}

}  // namespace assetgen::music
