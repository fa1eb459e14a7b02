#pragma once
// The one random generator of the run: the minimal standard generator
// (s = s * 48271 mod 2^31 - 1), started at 4660 and never reseeded by the game.

#include <cstdint>

// The next raw state of the generator.
std::int32_t RandomStep();
// A uniform double in [0, 1) made from two steps.
double RandomUniform();
// lo + u * (hi - lo) when hi > lo, else hi + u * (lo - hi).
double RandomRange(double lo, double hi);
