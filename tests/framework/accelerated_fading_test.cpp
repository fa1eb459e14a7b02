// Fading on an accelerated renderer (GL through EGL on SDL's offscreen driver), where
// blending rounds to nearest. The case runs in a child process of its own, since a
// process keeps the video driver it started with; it is skipped where there is no GL.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

constexpr const char* kChildVariable = "BRIVANTA_ACCELERATED_CHILD";

// Runs this very case in a child on the offscreen driver; returns its output.
std::string RunInChild(int& status) {
  // The GL driver keeps allocations past its unloading; leak checks belong to the
  // software runs in the parent.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(kChildVariable) +
                              "=1 /proc/" + std::to_string(getpid()) +
                              "/exe --gtest_filter='AcceleratedFadingTest.*' 2>&1";
  std::FILE* child = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (child && std::fgets(buffer, sizeof buffer, child)) output += buffer;
  status = child ? pclose(child) : -1;
  return output;
}

void ExpectLayersReachBlack(double alpha, int layers) {
  SetAlpha(1);
  SetColor(255, 255, 255);
  DrawRect(0, 0, 16, 16);
  SetColor(0, 0, 0);
  SetAlpha(alpha);
  for (int i = 0; i < layers; ++i) DrawRect(0, 0, 16, 16);
  SetAlpha(1);
  EXPECT_EQ(PicturePixel(8, 8), 0xff000000u) << layers << " layers at alpha " << alpha;
}

TEST(AcceleratedFadingTest, DarkLayersReachBlackWhereBlendingRounds) {
  if (!std::getenv(kChildVariable)) {
    int status = 0;
    const std::string output = RunInChild(status);
    if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
    return;
  }
  HeadlessOptions options;
  options.accelerated = true;
  UseHeadless(options);
  InitFrameworkServices();
  OpenGraphics(1024, 768, 0, 60, 0);
  if (Display().software) GTEST_SKIP() << "no accelerated renderer here";
  SetBlend(kBlendAlpha);
  EXPECT_TRUE(Display().fade_subtracts) << "GL blending rounds to nearest";
  ExpectLayersReachBlack(0.042, 300);  // the side panels' layer
  ExpectLayersReachBlack(0.01, 1500);  // the whole window's layer
  // Translucent colours and opaque black are drawn as they are.
  SetColor(200, 200, 200);
  DrawRect(0, 0, 16, 16);
  SetAlpha(0.5);
  SetColor(0, 0, 200);
  DrawRect(0, 0, 16, 16);
  SetAlpha(1);
  EXPECT_NEAR(RedOf(PicturePixel(8, 8)), 100, 1);
  EXPECT_NEAR(BlueOf(PicturePixel(8, 8)), 200, 1);
}

}  // namespace
