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
};

}  // namespace

void WriteSounds(const std::string& dir) {
  // Fades: just long enough to keep the edges click-free without softening the attacks.
  const Effect effects[] = {
      {"shot.wav", RenderPlayerShot, 8, 400},
      {"shot2.wav", RenderEnemyShot, 16, 500},
      {"explode.wav", RenderExplosion, 24, 2200},
      {"hit.wav", RenderMetalHit, 8, 2200},
  };
  for (const Effect& effect : effects) {
    std::vector<float> samples = effect.render();
    RemoveDcOffset(samples);
    FadeEdges(samples, effect.fade_in, effect.fade_out);
    NormalisePeak(samples, -1.0);
    const std::string path = dir + "/" + effect.file;
    WriteWavFile(path, 1, samples);
    std::printf("wrote %s (%zu samples)\n", path.c_str(), samples.size());
  }
}
