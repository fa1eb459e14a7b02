#pragma once
// Private to the software drawing: two pixels at a time as eight 16-bit lanes, one lane a
// channel, in whichever byte order the pixels have in memory.

#include <cstdint>
#include <cstring>

using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

constexpr int kLanePixels = 2;

inline Lanes LoadLanes(const std::uint8_t* p) {
  LaneBytes bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

inline void StoreLanes(std::uint8_t* p, Lanes lanes) {
  const LaneBytes bytes = __builtin_convertvector(lanes, LaneBytes);
  std::memcpy(p, &bytes, sizeof bytes);
}

// x / 255, truncated, for every x up to 255 * 255.
inline Lanes Div255(Lanes x) {
  return (x + 1 + (x >> 8)) >> 8;
}
inline std::uint32_t Div255(std::uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}
