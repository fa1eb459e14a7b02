// The minimal standard generator.

#include "framework/random.h"
#include "framework/testing.h"

namespace {

constexpr std::int32_t kMultiplier = 48271;
constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
// Schrage's split: kModulus = kMultiplier * kQuotient + kRemainder, with kRemainder < kQuotient.
constexpr std::int32_t kQuotient = 44488;      // kModulus / kMultiplier
constexpr std::int32_t kRemainder = 3399;      // kModulus % kMultiplier
constexpr std::int32_t kStartState = 4660;

std::int32_t state = kStartState;

}  // namespace

// Schrage's method keeps every product inside 32 bits.
std::int32_t RandomStep() {
  std::int32_t next = kMultiplier * (state % kQuotient) - kRemainder * (state / kQuotient);
  // Both terms stay below kModulus, so the difference is above -kModulus and one addition brings
  // it back into range.
  if (next < 0) next += kModulus;
  state = next;
  return state;
}

double RandomUniform() {
  const std::int32_t s1 = RandomStep();
  const std::int32_t s2 = RandomStep();
  // The second step adds under 4, filling the two low bits masked off the first; the sum stays
  // below 2^29, keeping the result under 1.
  return ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
}

double RandomRange(double lo, double hi) {
  const double u = RandomUniform();
  if (hi > lo) return lo + u * (hi - lo);
  return hi + u * (lo - hi);
}

std::int32_t RandomState() {
  return state;
}
void SetRandomState(std::int32_t s) {
  state = s;
}
