#include "sound_assets.h"

#include <cstdio>
#include <vector>

#include "sound_effects.h"
#include "sound_shaping.h"
#include "sound_wav_file.h"

namespace {

using namespace assetgen::audio;

struct Effect {
  const char* file;
  std::vector<float> (*render)();
  size_t fade_in;   // samples
  size_t fade_out;  // samples
  double peak_db;   // the effect's loudest sample, in dBFS
};

}  // namespace

void WriteSounds(const std::string& dir) {
  // Fades: just long enough to keep the edges click-free without softening the attacks.
  // Levels: the effects play over the in-game track (body about -20 dBFS RMS, peaks under
  // -6) and add up with it and with each other. Under held fire the player's shot sounds
  // several times a second, the metal hit on most of those shots (and rings for most of a
  // second, so a few overlap), and enemy shots a dozen times a second in groups that start
  // in the same frame and add in phase: together they must stay well under the music. The
  // shot is the quietest, a tick that still cuts through for its brightness; the hit sits
  // above it, the enemy shot alone a little under it; the explosion, the event that counts,
  // is the loudest, its first tenth of a second near the music's peaks.
  const Effect effects[] = {
      {"shot.wav", RenderPlayerShot, 8, 400, -20.0},
      {"shot2.wav", RenderEnemyShot, 16, 500, -22.0},
      {"explode.wav", RenderExplosion, 24, 2200, -8.0},
      {"hit.wav", RenderMetalHit, 8, 2200, -14.0},
  };
  for (const Effect& effect : effects) {
    std::vector<float> samples = effect.render();
    RemoveDcOffset(samples);
    FadeEdges(samples, effect.fade_in, effect.fade_out);
    NormalisePeak(samples, effect.peak_db);
    const std::string path = dir + "/" + effect.file;
    WriteWavFile(path, 1, samples);
    std::printf("wrote %s (%zu samples)\n", path.c_str(), samples.size());
  }
}
