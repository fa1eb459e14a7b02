#pragma once

#include <vector>

#include "music_score.h"

namespace assetgen::music {

struct Mixdown {
  std::vector<float> samples;  // interleaved stereo, song.frames frames
  double makeup_db;            // gain the master applied to reach the loudness target
  double deepest_limiting_db;  // how hard the limiter worked at its hardest (<= 0)
};

// Plays every note of every part into the buses (dry, kick-ducked, reverb and echo sends),
// runs the effects, sums and masters the result.
Mixdown RenderSong(const Song& song);

}  // namespace assetgen::music
