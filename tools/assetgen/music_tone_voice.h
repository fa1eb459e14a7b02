#pragma once

#include <cstdint>

#include "music_clip.h"
#include "music_score.h"

namespace assetgen::music {

// One note of the tone synth: key `pitch` held for `gate_seconds`, followed by its release.
// `cutoff_scale` multiplies the patch's filter cutoff; `seed` fixes the start phases of the
// unison oscillators.
Clip RenderTone(const TonePatch& patch, int pitch, double gate_seconds, float velocity,
                double cutoff_scale, uint64_t seed);

}  // namespace assetgen::music
