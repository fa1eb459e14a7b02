// Degree trigonometry and the other numeric helpers, on the C library so that every run
// computes the same bits.

#include "framework/maths.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace

double SinDegrees(double a) {
  return std::sin(a * kRadiansPerDegree);
}
double CosDegrees(double a) {
  return std::cos(a * kRadiansPerDegree);
}

double ATan2Degrees(double y, double x) {
  if (y == 0.0 && x == 0.0) return 0.0;
  return std::atan2(y, x) * kDegreesPerRadian;
}

double AbsFloat(double a) {
  return std::fabs(a);
}
double PowerOf(double x, double y) {
  return std::pow(x, y);
}
double FloatRemainder(double a, double b) {
  return std::fmod(a, b);
}

std::int32_t TruncateToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(d);
}
