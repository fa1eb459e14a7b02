#include "framework/random.h"
#include "framework/testing.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the state every run starts from.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRandomState(4660); }
};

}  // namespace

TEST_F(RandomTest, FirstStatesFromTheStartState) {
  // s1 = 4660 * 48271 = 224942860 (below 2^31 - 1, so no reduction)
  // s2 = 224942860 * 48271 = 10858216795060 = 5056 * 2147483647 + 539475828
  // s3 = 539475828 * 48271 = 26041037693388 = 12126 * 2147483647 + 650989866
  // s4 = 650989866 * 48271 = 31423931821686 = 14632 * 2147483647 + 1951098782
  EXPECT_EQ(RandomStep(), 224942860);
  EXPECT_EQ(RandomStep(), 539475828);
  EXPECT_EQ(RandomStep(), 650989866);
  EXPECT_EQ(RandomStep(), 1951098782);
}

TEST_F(RandomTest, UniformTakesTwoStepsAndMasksThem) {
  // s1 & 0x1FFFFFFC = 224942860; s2 & 0x1FFFFFF8 = 2604912 (bit 29 of 539475828 masked off)
  // u = (224942860 + 2604912 / 2^27) / 2^29 = 0.4189887270692887
  EXPECT_DOUBLE_EQ(RandomUniform(), 0.4189887270692887);
  EXPECT_EQ(RandomState(), 539475828);
}

TEST_F(RandomTest, RangeInBothOrdersOfBounds) {
  // lo < hi: -5 + u * 15; lo > hi: the bounds swap roles, hi + u * (lo - hi), the same value.
  EXPECT_DOUBLE_EQ(RandomRange(-5, 10), -5 + 0.4189887270692887 * 15);
  SetRandomState(4660);
  EXPECT_DOUBLE_EQ(RandomRange(10, -5), -5 + 0.4189887270692887 * 15);
  SetRandomState(4660);
  EXPECT_DOUBLE_EQ(RandomRange(3, 3), 3.0);
}

TEST_F(RandomTest, StaysInsideTheRangeOverManyDraws) {
  for (int i = 0; i < 100000; ++i) {
    const double v = RandomRange(-12.9718, 12.9718);
    ASSERT_GE(v, -12.9718);
    ASSERT_LT(v, 12.9718);
  }
  EXPECT_GT(RandomState(), 0);
}
