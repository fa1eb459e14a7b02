#pragma once

#include <vector>

namespace assetgen::music {

// Ping-pong echo: the first repeat comes from the left, each further one from the other side,
// darker and quieter than the one before. Mono in, stereo out (wet only).
void PingPongEcho(const std::vector<float>& in, double delay_seconds, double feedback,
                  std::vector<float>& out_left, std::vector<float>& out_right);

}  // namespace assetgen::music
