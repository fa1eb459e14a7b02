#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::music {

// A rendered note: left and right samples of equal length at 44,100 Hz.
struct Clip {
  std::vector<float> left;
  std::vector<float> right;

  explicit Clip(size_t frames = 0) : left(frames), right(frames) {}
  size_t frames() const { return left.size(); }
};

}  // namespace assetgen::music
