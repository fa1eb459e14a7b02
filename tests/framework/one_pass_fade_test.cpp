// Where GL darkens and subtracts in one pass, the faded picture holds the very values of
// the two passes (the darkening layer, then 1/255 off), for every value from black to
// white and the alphas the play screen fades with.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/gl_child.h"

namespace {

// 256 columns from black to white in each channel (green and blue in other orders), then
// `layers` translucent black rectangles over them; the row read back.
std::vector<std::uint32_t> Faded(double alpha, int layers, bool one_pass) {
  Display().fade_in_one_pass = one_pass;
  SetAlpha(1);
  for (int v = 0; v < 256; ++v) {
    SetColor(v, (v * 7) % 256, 255 - v);
    DrawRect(static_cast<float>(v), 0, 1, 4);
  }
  SetColor(0, 0, 0);
  SetAlpha(alpha);
  for (int i = 0; i < layers; ++i) DrawRect(0, 0, 256, 4);
  SetAlpha(1);
  SetColor(255, 255, 255);
  const std::vector<std::uint32_t> picture = ReadPicture();
  return std::vector<std::uint32_t>(picture.begin() + 2 * 1024, picture.begin() + 2 * 1024 + 256);
}

}  // namespace

TEST(OnePassFadeTest, GivesTheValuesOfTheTwoPasses) {
  if (!InGlChild("BRIVANTA_ONE_PASS_FADE_CHILD")) {
    const GlChildOutcome child = RunGlChild("BRIVANTA_ONE_PASS_FADE_CHILD", "OnePassFadeTest.*");
    if (child.skipped) GTEST_SKIP() << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
    return;
  }
  if (!OpenGlDisplay()) GTEST_SKIP() << "no accelerated renderer here";
  SetBlend(kBlendAlpha);
  if (!Display().fade_in_one_pass) GTEST_SKIP() << "this renderer fades in two passes";
  for (double alpha : {0.042, 0.01, 0.5}) {
    for (int layers : {1, 3, 40, 300}) {
      SCOPED_TRACE(testing::Message() << layers << " layers at alpha " << alpha);
      EXPECT_EQ(Faded(alpha, layers, true), Faded(alpha, layers, false));
    }
  }
  Display().fade_in_one_pass = true;
}
