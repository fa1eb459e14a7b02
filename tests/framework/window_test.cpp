// The window of a real run (not headless), where there is nothing to show it on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/testing.h"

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
