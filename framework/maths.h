#pragma once
// Mathematics in degrees and the game's number conversions, with fixed formulas so that
// every run computes the same bits.

#include <cstdint>

double SinDegrees(double a);
double CosDegrees(double a);
// In (-180, 180]; 0 for (0, 0).
double ATan2Degrees(double y, double x);
double AbsFloat(double a);
double PowerOf(double x, double y);
// The remainder with the sign of the dividend.
double FloatRemainder(double a, double b);
// Toward zero; values beyond the int range saturate.
std::int32_t TruncateToInt(double d);
