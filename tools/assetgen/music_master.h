#pragma once

#include <vector>

namespace assetgen::music {

struct MasterSettings {
  double loudness_db;       // RMS the mix is brought to before the limiter
  double ceiling_db;        // no sample ends above this
  double fade_out_seconds;  // raised-cosine fade that reaches zero on the last frame
};

struct MasterReport {
  double makeup_db;         // gain that brought the mix to the loudness target
  double deepest_limit_db;  // the limiter's gain at its lowest (<= 0)
};

// The mastering chain for an interleaved stereo mix: a DC blocker, gain to the loudness target,
// a look-ahead peak limiter that never lets a sample past the ceiling, and the fades at both
// ends.
MasterReport MasterStereo(std::vector<float>& interleaved, const MasterSettings& settings);

}  // namespace assetgen::music
