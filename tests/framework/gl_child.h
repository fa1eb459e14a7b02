#pragma once
// Running a test case again in a child process on GL (SDL's offscreen driver, through
// EGL): a process keeps the video driver it started with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

inline bool InGlChild(const char* variable) {
  return std::getenv(variable) != nullptr;
}

struct GlChildOutcome {
  bool skipped = false;  // the child found no GL
  int status = 0;
  std::string output;
};

// Runs the cases matching `filter` in a child with `variable` set.
inline GlChildOutcome RunGlChild(const char* variable, const char* filter) {
  // The GL driver keeps allocations past its unloading; leak checks belong to the parent.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(variable) + "=1 /proc/" +
                              std::to_string(getpid()) + "/exe --gtest_filter='" + filter +
                              "' 2>&1";
  std::FILE* child = popen(command.c_str(), "r");
  GlChildOutcome outcome;
  char buffer[512];
  while (child && std::fgets(buffer, sizeof buffer, child)) outcome.output += buffer;
  outcome.status = child ? pclose(child) : -1;
  outcome.skipped = outcome.output.find("[  SKIPPED ]") != std::string::npos;
  return outcome;
}

// The child's display: headless, accelerated; false (the case is skipped) without GL.
inline bool OpenGlDisplay() {
  HeadlessOptions options;
  options.accelerated = true;
  UseHeadless(options);
  InitFrameworkServices();
  OpenGraphics(1024, 768, 0, 60, 0);
  return !Display().software;
}
