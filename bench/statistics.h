#pragma once
// The figures the benchmarks report over a run's samples.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double c : v) sum += c;
  return sum / v.size();
}

// The sample at fraction p (0..1) of the sorted samples.
inline double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}
