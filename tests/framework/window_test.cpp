// The window of a real run (not headless), where there is nothing to show it on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/graphics/display_context.h"
#include "framework/testing.h"

namespace {

// What the accelerated renderer's driver calls itself, and whether that is a CPU rasteriser
// that the software picture beats.
TEST(RendererChoiceTest, CpuRasterisersAreToldFromGpus) {
  const struct {
    const char* gl_renderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"llvmpipe (LLVM 11.0.1, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 software rasterizer", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 256 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
      {"", false},  // a driver that says nothing is taken at its word
  };
  for (const auto& c : cases) EXPECT_EQ(IsCpuRasteriser(c.gl_renderer), c.cpu) << c.gl_renderer;
}

TEST(WindowDeathTest, WithoutADisplayTheProgramSaysWhyAndEndsWithCode1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, SDL not yet up
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("DISPLAY");
        InitRuntimeCore();
        InitFrameworkServices();
        AppTitle("Brivanta");
        OpenGraphics(1024, 768, 0, 60, 0);
      },
      ::testing::ExitedWithCode(1), "Brivanta: cannot open the window \\(no video: ");
}

}  // namespace

namespace {

struct Ended {
  int code;
};

TEST(EndProgramTest, TheHandlerTakesTheExitCode) {
  SetEndProgramHandler([](int code) { throw Ended{code}; });
  try {
    EndProgram();
    ADD_FAILURE() << "EndProgram returned";
  } catch (const Ended& ended) {
    EXPECT_EQ(ended.code, 0);
  }
  SetEndProgramHandler(nullptr);
}

TEST(EndProgramDeathTest, WithoutAHandlerTheProcessEndsWithCode0) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EndProgram(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
