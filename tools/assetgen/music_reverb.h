#pragma once

#include <vector>

namespace assetgen::music {

// A plate-like reverb: parallel damped comb filters into series all-passes, with different
// delay lengths for the two sides so the tail comes out wide. Mono in, stereo out.
// `decay` (0..1) sets the tail length, `damping` (0..1) how fast the highs die.
void Reverberate(const std::vector<float>& in, double decay, double damping,
                 std::vector<float>& out_left, std::vector<float>& out_right);

}  // namespace assetgen::music
