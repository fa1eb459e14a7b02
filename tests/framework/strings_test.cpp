/*
 * Checks the framework's string helpers against fixed inputs: integer text down to the smallest
 * 32-bit value, single bytes from character codes, left and right slices clamped to the length,
 * one-based search that gives 0 when nothing is found, and upper case that changes only a to z.
 */
#include "framework/strings.h"

#include <gtest/gtest.h>

TEST(StringsTest, NumbersAndCharacterCodes) {
  EXPECT_EQ(StringFromInt(52000), "52000");
  EXPECT_EQ(StringFromInt(-5), "-5");
  EXPECT_EQ(StringFromInt(-2147483647 - 1), "-2147483648");
  const String e = StringFromCharCode(233);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(e[0]), 233);  // a byte above 127 stays its own code
}

TEST(StringsTest, LeftAndRightClampToTheLength) {
  EXPECT_EQ(LeftOf("AAA", 1), "A");
  EXPECT_EQ(LeftOf("AB", 3), "AB");
  EXPECT_EQ(LeftOf("AB", -1), "");
  EXPECT_EQ(RightOf("ABC", 2), "BC");
  EXPECT_EQ(RightOf("ABC", 7), "ABC");
  EXPECT_EQ(ConcatStrings("Score: ", "0"), "Score: 0");
}

TEST(StringsTest, FindIsOneBasedAndZeroWhenAbsent) {
  EXPECT_EQ(FindInString("QWERTY", "Q", 1), 1);
  EXPECT_EQ(FindInString("QWERTY", "Y", 1), 6);
  EXPECT_EQ(FindInString("QWERTY", "a", 1), 0);
  EXPECT_EQ(FindInString("ABAB", "A", 2), 3);
  // A start past the end finds nothing rather than failing.
  EXPECT_EQ(FindInString("AB", "A", 9), 0);
}

TEST(StringsTest, UpperCaseTouchesOnlyAsciiLetters) {
  String mixed = "abz{`" + StringFromCharCode(233);
  String upper = UpperCaseAscii(mixed);
  EXPECT_EQ(upper.substr(0, 5), "ABZ{`");
  EXPECT_EQ(static_cast<unsigned char>(upper[5]), 233);
}
