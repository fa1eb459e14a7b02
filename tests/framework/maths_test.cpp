/*
 * Checks the degree-based sine, cosine and arctangent helpers at exact angles, and checks the
 * integer truncation, remainder, absolute value and power helpers. That includes their behaviour
 * on out-of-range and NaN input.
 */
#include "framework/maths.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MathsTest, SineAndCosineAtTheQuarterTurns) {
  struct Case {
    double degrees, sin, cos;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0},
                        Case{360, 0, 1}, Case{-90, -1, 0}}) {
    EXPECT_NEAR(SinDegrees(c.degrees), c.sin, 1e-15) << c.degrees;
    EXPECT_NEAR(CosDegrees(c.degrees), c.cos, 1e-15) << c.degrees;
  }
  // The fixed formula, bit for bit.
  EXPECT_EQ(SinDegrees(33.5), std::sin(33.5 * 0.017453292519943295));
}

TEST(MathsTest, ArcTangentInDegrees) {
  struct Case {
    double y, x, degrees;
  };
  // atan2 of (0, 0) gives 0, and (0, -1) gives +180 rather than -180.
  for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{1, 0, 90}, Case{0, -1, 180},
                        Case{-1, 0, -90}, Case{1, 1, 45}}) {
    EXPECT_NEAR(ATan2Degrees(c.y, c.x), c.degrees, 1e-12) << c.y << "," << c.x;
  }
}

TEST(MathsTest, TruncationAndRemainderKeepTheSignOfTheValue) {
  EXPECT_EQ(TruncateToInt(2.9), 2);
  EXPECT_EQ(TruncateToInt(-2.9), -2);
  EXPECT_EQ(TruncateToInt(-0.5), 0);
  // Values beyond the int range clamp to the 32-bit limits, and NaN becomes 0.
  EXPECT_EQ(TruncateToInt(1e12), 2147483647);
  EXPECT_EQ(TruncateToInt(-1e12), -2147483647 - 1);
  EXPECT_EQ(TruncateToInt(std::nan("")), 0);
  // The remainder takes the sign of the dividend: -7.5 = -3 * 2 - 1.5, and 7.5 = -3 * -2 + 1.5.
  EXPECT_DOUBLE_EQ(FloatRemainder(-7.5, 2), -1.5);
  EXPECT_DOUBLE_EQ(FloatRemainder(7.5, -2), 1.5);
  EXPECT_DOUBLE_EQ(AbsFloat(-3.25), 3.25);
  EXPECT_DOUBLE_EQ(PowerOf(25, 0.5), 5);
}
