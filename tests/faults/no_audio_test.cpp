// With no audio device the program plays silent: the games go on exactly as they do with
// sound, present for present.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/folders.h"
#include "tests/support/replay_trace.h"

namespace {

enum class Output { kSilent, kOpen, kEither };

struct BotRun {
  ChildRun child;
  std::vector<std::string> p_lines;
  std::size_t games = 0;
};

// Two short games through the real audio start-up, with SDL_AUDIODRIVER as given.
BotRun PlayTwoGames(const std::string& driver) {
  const std::string folder = MakeTempFolder("no-audio");
  BotRun run;
  ChildOptions options;
  options.set_env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=" + driver};
  run.child = RunChild({SOAK_BOT, "--games", "2", "--profile", "1", "--audio-device", "--script",
                        "/dev/null", "--dir", folder},
                       options);
  const std::string trace = folder + "/trace";
  {
    std::FILE* out = std::fopen(trace.c_str(), "wb");
    std::fwrite(run.child.out.data(), 1, run.child.out.size(), out);
    std::fclose(out);
  }
  const Trace parsed = ReadTrace(trace);
  run.p_lines = parsed.p_lines;
  run.games = FindGames(parsed.presents).size();
  std::filesystem::remove_all(folder);
  return run;
}

TEST(NoAudioDeviceTest, GamesGoOnSilentAsTheyWouldWithSound) {
  const BotRun with_sound = PlayTwoGames("dummy");
  ASSERT_EQ(with_sound.child.status, 0) << with_sound.child.err;
  ASSERT_NE(with_sound.child.err.find("audio output open"), std::string::npos)
      << "SDL's dummy output should open: " << with_sound.child.err;
  ASSERT_EQ(with_sound.games, 2u);

  struct Case {
    const char* what;
    const char* driver;
    Output output;
  };
  const Case cases[] = {
      {"a driver that does not exist", "none-such", Output::kSilent},
      {"an empty driver list", ",", Output::kSilent},
      // Whether these find a device depends on the machine; the games go on either way.
      {"ALSA", "alsa", Output::kEither},
      {"PulseAudio", "pulseaudio", Output::kEither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BotRun run = PlayTwoGames(c.driver);
    EXPECT_EQ(run.child.status, 0) << run.child.err;
    EXPECT_EQ(run.games, 2u);
    if (c.output == Output::kSilent) {
      EXPECT_NE(run.child.err.find("audio output silent"), std::string::npos) << run.child.err;
    }
    EXPECT_TRUE(run.p_lines == with_sound.p_lines)
        << run.p_lines.size() << " presents against " << with_sound.p_lines.size();
  }
}

}  // namespace
