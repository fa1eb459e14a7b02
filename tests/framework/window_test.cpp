// The window of a real run (not headless), where there is nothing to show it on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/app.h"
#include "framework/graphics.h"

namespace {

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
