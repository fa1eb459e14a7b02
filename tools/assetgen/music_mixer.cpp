/*
 * Renders a Song into one interleaved stereo Mixdown. RenderSong walks every track's notes and
 * turns beats into frames. Tone notes are rendered afresh by RenderTone, and drum hits come from
 * DrumKit's cache. AddClip adds each clip to the dry or ducked buses and to the mono reverb and
 * echo sends. Afterwards DuckingCurve builds a gain curve from the tracks marked ducks, and the
 * sends run through Reverberate and PingPongEcho. Each frame then sums dry, ducked times curve,
 * and wet returns before MasterStereo.
 */
#include "music_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "music_delay.h"
#include "music_drum_voices.h"
#include "music_master.h"
#include "music_reverb.h"
#include "music_tone_voice.h"
#include "sound_oscillators.h"

namespace assetgen::music {
namespace {

using audio::kSampleRate;

// All six buses have song.frames entries; AddClip checks bounds only against left.
struct Buses {
  explicit Buses(size_t frames)
      : left(frames),
        right(frames),
        ducked_left(frames),
        ducked_right(frames),
        reverb(frames),
        echo(frames) {}
  std::vector<float> left, right;
  std::vector<float> ducked_left, ducked_right;
  std::vector<float> reverb, echo;
};

// Drum hits sound alike from one to the next, so a few takes of each are rendered once and
// reused; alternating between them keeps repeated hits from sounding machine-identical.
class DrumKit {
 public:
  // The key keeps pitch only for toms, length only for risers, and the take only for voices with
  // variants, so kick, boom and each tom pitch render once. With four takes, the fifth snare
  // (count 4) reuses take 0. The returned reference points into cache_ and stays valid while the
  // kit exists.
  const Clip& Hit(Voice voice, int pitch, double seconds, size_t count) {
    const uint64_t take = count % kTakes;
    Key key{voice, voice == Voice::kTom ? pitch : 0,
            voice == Voice::kRiser ? static_cast<int64_t>(seconds * 1000.0) : 0,
            voice == Voice::kKick || voice == Voice::kBoom || voice == Voice::kTom ? 0 : take};
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    // Voice and take both go into the seed, so each take has its own noise.
    const uint64_t seed = 0xD5u * 977u + static_cast<uint64_t>(voice) * 131u + take;
    Clip clip;
    switch (voice) {
      case Voice::kKick:
        clip = RenderKick();
        break;
      case Voice::kSnare:
        clip = RenderSnare(seed);
        break;
      case Voice::kClosedHat:
        clip = RenderClosedHat(seed);
        break;
      case Voice::kOpenHat:
        clip = RenderOpenHat(seed);
        break;
      case Voice::kCrash:
        clip = RenderCrash(seed);
        break;
      case Voice::kTom:
        clip = RenderTom(pitch);
        break;
      case Voice::kRiser:
        clip = RenderRiser(seconds, seed);
        break;
      case Voice::kBoom:
        clip = RenderBoom();
        break;
      // A tone clip stays empty; RenderSong sends tone notes to RenderTone instead.
      case Voice::kTone:
        break;
    }
    return cache_.emplace(key, std::move(clip)).first->second;
  }

 private:
  static constexpr uint64_t kTakes = 4;
  struct Key {
    Voice voice;
    int pitch;
    int64_t millis;
    uint64_t take;
    // The defaulted comparison orders keys field by field, which the map needs.
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, Clip> cache_;
};

size_t FrameOf(double beat, const Song& song) {
  // Rounds to the nearest frame; at 0.5 seconds per beat, beat 3 starts at 1.5 s.
  return static_cast<size_t>(std::llround(beat * song.SecondsPerBeat() * kSampleRate));
}

void AddClip(const Clip& clip, size_t start, float gain, const Track& track, Buses& buses) {
  const size_t frames = buses.left.size();
  if (start >= frames) return;
  const size_t n = std::min(clip.frames(), frames - start);
  const float pan = static_cast<float>(track.pan);
  // Pan only attenuates the far side: pan 0.5 gives left 0.5 and right 1, because the min caps 1.5
  // at 1.
  const float gl = gain * std::min(1.0f, 1.0f - pan);
  const float gr = gain * std::min(1.0f, 1.0f + pan);
  // Sends take the mono sum l + r, scaled by half the track's send amount.
  const float reverb = gain * static_cast<float>(track.reverb) * 0.5f;
  const float echo = gain * static_cast<float>(track.delay) * 0.5f;
  float* out_left = track.ducked ? buses.ducked_left.data() : buses.left.data();
  float* out_right = track.ducked ? buses.ducked_right.data() : buses.right.data();
  for (size_t i = 0; i < n; ++i) {
    const float l = clip.left[i], r = clip.right[i];
    out_left[start + i] += l * gl;
    out_right[start + i] += r * gr;
    if (reverb != 0.0f) buses.reverb[start + i] += (l + r) * reverb;
    if (echo != 0.0f) buses.echo[start + i] += (l + r) * echo;
  }
}

// 1 where nothing ducks; dips by `duck_depth` (scaled by the hit's velocity) at every note of a
// ducking part and recovers over `duck_release`.
std::vector<float> DuckingCurve(const Song& song, size_t frames) {
  std::vector<float> curve(frames, 1.0f);
  const double attack = 0.004 * kSampleRate;
  const double release = song.duck_release * kSampleRate;
  // The dip ends after a 4 ms linear attack plus five release constants, where exp(-5) is about
  // 0.007, so the curve is nearly back to 1.
  const size_t span = static_cast<size_t>(attack + 5.0 * release);
  for (const Track& track : song.tracks) {
    if (!track.ducks) continue;
    for (const Note& note : track.notes) {
      const size_t start = FrameOf(note.beat, song);
      const double depth = song.duck_depth * note.velocity;
      for (size_t k = 0; k < span && start + k < frames; ++k) {
        const double t = static_cast<double>(k);
        const double shape = t < attack ? t / attack : std::exp(-(t - attack) / release);
        // Taking the minimum keeps the deepest of overlapping dips instead of stacking them; depth
        // 0.5 at velocity 0.8 bottoms at 0.6.
        curve[start + k] = std::min(curve[start + k], static_cast<float>(1.0 - depth * shape));
      }
    }
  }
  return curve;
}

}  // namespace

Mixdown RenderSong(const Song& song) {
  const size_t frames = song.frames;
  Buses buses(frames);
  DrumKit kit;
  const double spb = song.SecondsPerBeat();
  // This counter runs across all tracks, so each tone note gets its own seed and the seeds follow
  // track and note order.
  uint64_t note_seed = 1;
  for (const Track& track : song.tracks) {
    // Restarts for each track, so each track cycles its own takes.
    size_t count = 0;
    for (const Note& note : track.notes) {
      const size_t start = FrameOf(note.beat, song);
      // The track gain times its level curve read at the note's start beat, with a default of 1.0.
      const float level = static_cast<float>(track.gain * CurveAt(track.level, note.beat, 1.0));
      if (track.voice == Voice::kTone) {
        // Sounding time in seconds: 2 beats at 0.5 seconds per beat with gate 0.9 gives 0.9 s.
        const double gate = note.beats * spb * track.gate;
        const double cutoff = CurveAt(track.cutoff_scale, note.beat, 1.0);
        const Clip clip =
            RenderTone(track.patch, note.pitch, gate, note.velocity, cutoff, note_seed++);
        AddClip(clip, start, level, track, buses);
      } else {
        const Clip& clip = kit.Hit(track.voice, note.pitch, note.beats * spb, count++);
        // Drum clips are rendered at full strength, so velocity is applied here; tones receive it
        // inside RenderTone.
        AddClip(clip, start, level * note.velocity, track, buses);
      }
    }
  }

  const std::vector<float> duck = DuckingCurve(song, frames);
  std::vector<float> reverb_left, reverb_right, echo_left, echo_right;
  Reverberate(buses.reverb, song.reverb_decay, song.reverb_damping, reverb_left, reverb_right);
  // The echo time is converted from beats to seconds.
  PingPongEcho(buses.echo, song.delay_beats * spb, song.delay_feedback, echo_left, echo_right);

  Mixdown mix;
  mix.samples.resize(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    mix.samples[2 * i] =
        buses.left[i] + buses.ducked_left[i] * duck[i] + reverb_left[i] + echo_left[i];
    mix.samples[2 * i + 1] =
        buses.right[i] + buses.ducked_right[i] * duck[i] + reverb_right[i] + echo_right[i];
  }
  // Masters the samples in place and keeps its report.
  const MasterReport report =
      MasterStereo(mix.samples, {song.loudness_db, song.ceiling_db, song.fade_out_seconds});
  mix.makeup_db = report.makeup_db;
  mix.deepest_limiting_db = report.deepest_limit_db;
  return mix;
}

}  // namespace assetgen::music
