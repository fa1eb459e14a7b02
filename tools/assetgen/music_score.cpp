/*
 * CurveAt interpolates linearly between points, which must be sorted by beat. For example, {(0,
 * 0.6), (8, 1.0)} at beat 4 gives 0.8.
 */
#include "music_score.h"

namespace assetgen::music {

double CurveAt(const Curve& curve, double beat, double fallback) {
  if (curve.empty()) return fallback;
  // Before the first point and after the last point the end values hold; two points at the same
  // beat make a step to the later value.
  if (beat <= curve.front().first) return curve.front().second;
  for (size_t i = 1; i < curve.size(); ++i) {
    const auto& [b1, v1] = curve[i];
    if (beat <= b1) {
      const auto& [b0, v0] = curve[i - 1];
      const double span = b1 - b0;
      return span <= 0.0 ? v1 : v0 + (v1 - v0) * (beat - b0) / span;
    }
  }
  return curve.back().second;
}

}  // namespace assetgen::music
