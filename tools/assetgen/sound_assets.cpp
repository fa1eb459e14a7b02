#include "sound_assets.h"

#include <cstdio>
#include <vector>

#include "sound_effects.h"
#include "sound_oscillators.h"
#include "sound_shaping.h"
#include "sound_wav_file.h"

namespace {

using namespace assetgen::audio;

struct Effect {
  const char* file;
  std::vector<float> (*render)();
  double fade_in_ms;
  double fade_out_ms;
  double peak_db;  // the effect's loudest sample, in dBFS
};

size_t Samples(double ms) {
  return static_cast<size_t>(ms * kSampleRate / 1000.0);
}

}  // namespace

void WriteSounds(const std::string& dir) {
  // Fades: an onset of at least a millisecond from exact zero, so that a sound starts without
  // a click even when a dozen copies start on the same sample and add in phase (enemies of one
  // kind fire together); short enough to keep the attacks sharp. Each ends at exact zero.
  // Levels: the effects play over the in-game track (body about -20 dBFS RMS, peaks under
  // -6) and add up with it and with each other. Under held fire the player's shot sounds
  // several times a second, the metal hit on most of those shots (and rings for most of a
  // second, so a few overlap), and enemy shots a dozen times a second in groups that start
  // in the same frame and add in phase: together they must stay well under the music. The
  // shot is the quietest, a tick that still cuts through for its brightness; the hit sits
  // above it, the enemy shot alone a little under it; the explosion, the event that counts,
  // is the loudest, its first tenth of a second near the music's peaks. (The peaks give RMS
  // levels of -34 dBFS for the shot, -36.6 for the enemy shot, -33 for the hit and -21 for
  // the explosion.)
  const Effect effects[] = {
      {"shot.wav", RenderPlayerShot, 1.2, 9.0, -21.2},
      {"shot2.wav", RenderEnemyShot, 2.0, 11.0, -22.7},
      {"explode.wav", RenderExplosion, 3.0, 50.0, -8.0},
      {"hit.wav", RenderMetalHit, 1.2, 50.0, -14.5},
  };
  for (const Effect& effect : effects) {
    std::vector<float> samples = effect.render();
    RemoveDcOffset(samples);
    FadeEdges(samples, Samples(effect.fade_in_ms), Samples(effect.fade_out_ms));
    NormalisePeak(samples, effect.peak_db);
    const std::string path = dir + "/" + effect.file;
    WriteWavFile(path, 1, samples);
    std::printf("wrote %s (%zu samples)\n", path.c_str(), samples.size());
  }
}
