// Without a display the program says so in one line on stderr and exits with status 1,
// before it has touched the high-score file: nothing of the sound libraries (the sound
// output waits for the window) nor of Wayland's (not tried without a compositor to reach).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/folders.h"

namespace {

// An X display number with no server behind it.
// Numbers above those the real-program test's X server takes (it picks the lowest free
// one), so that the two never meet even when they run side by side.
std::string UnusedDisplay() {
  for (int n = 400; n < 500; ++n) {
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return ":" + std::to_string(n);
  }
  return ":499";
}

TEST(NoDisplayTest, TheProgramSaysSoInOneLineAndExitsWithStatusOne) {
  struct Case {
    const char* what;
    std::vector<std::string> set_env;
  };
  // SDL 2.26 itself leaks a D-Bus buffer when the X server cannot be reached, so leaks are
  // not checked here.
  const Case cases[] = {
      {"no DISPLAY, the X11 driver asked for", {"SDL_VIDEODRIVER=x11"}},
      {"a DISPLAY with no server, the X11 driver asked for",
       {"SDL_VIDEODRIVER=x11", "DISPLAY=" + UnusedDisplay(), "ASAN_OPTIONS=detect_leaks=0"}},
      // As a user starts it: SDL's own choice of video and sound drivers, on a machine
      // without a sound card here.
      {"no DISPLAY, no Wayland, no driver asked for", {"ASAN_OPTIONS=detect_leaks=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The program works in the folder that holds it: a copy of its own, to see what it
    // leaves there.
    const std::string folder = MakeTempFolder("no-display");
    std::filesystem::copy_file(BRIVANTA_EXE, folder + "/brivanta");
    ChildOptions options;
    options.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                         "SDL_AUDIODRIVER"};
    // No session bus: libdbus would fork a dbus-launch for one.
    options.set_env = {"DBUS_SESSION_BUS_ADDRESS=disabled:"};
    options.set_env.insert(options.set_env.end(), c.set_env.begin(), c.set_env.end());
    options.timeout_seconds = 60;
    const ChildRun run = RunChild({folder + "/brivanta"}, options);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("Brivanta: cannot open the window", 0), 0u) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(folder + "/highscores.dat"));
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
