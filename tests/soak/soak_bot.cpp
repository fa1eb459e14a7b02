// soak-bot --games N --script FILE [--dir DIR] [--max-presents M] [--profile K]
//          [--audio-device]
//
// Plays N whole games back to back on the real program, headless and without drawing, with
// a bot that looks at the field and moves, fires and shields; after each game it types a
// name and starts the next one with Space. It prints the same lines as brivanta-replay
// and writes the input it gave as a replay script, so the run can be replayed exactly.
// --profile K starts with the K-th way of playing (see bot_policy.cpp); --audio-device
// opens a real audio output as the program does, through SDL_AUDIODRIVER, instead of the
// headless silent one; the last line on stderr says which output the run had.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/gamestate.h"
#include "game/startup.h"
#include "game/title.h"
#include "tests/soak/bot_policy.h"
#include "tests/soak/input_recorder.h"
#include "tools/replay/trace.h"

namespace {

enum class Phase { BeforeFirstGame, Playing, AfterGame };

constexpr int kPauseLength = 20;  // presents the bot stays paused
constexpr int kRetryAfter = 300;  // presents without a new game before Space is tried again

struct Session {
  int games_wanted = 20;
  int first_profile = 0;
  long max_presents = 3000000;
  std::ofstream script;
  InputRecorder input;
  Phase phase = Phase::BeforeFirstGame;
  int games_ended = 0;
  long presents = 0;
  long phase_start = 0;  // present at which the current phase began
  long paused_for = 0;
  int last_frame = -1;
  int last_sync = 0;
  bool closing = false;
};

Session session;

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: soak-bot --games N --script FILE [--dir DIR] [--max-presents M]\n");
  std::exit(2);
}

[[noreturn]] void Finish(int code) {
  PrintTableAndExit(stdout, code);
  session.script << session.input.Script(session.presents);
  session.script.close();
  std::fprintf(stderr, "soak-bot: %d games ended in %ld presents\n", session.games_ended,
               session.presents);
  std::fprintf(stderr, "soak-bot: audio output %s\n", AudioBufferFrames() > 0 ? "open" : "silent");
  std::exit(0);
}

void CloseOnce() {
  if (session.closing) return;
  session.closing = true;
  session.input.Close();
}

// Game starts and ends as the present lines show them: a game's first frame is frame 1;
// after it the title (or the name entry) presents with `frame` standing still.
void Observe(int sync) {
  Session& s = session;
  if (s.phase != Phase::Playing && sync == -1 && frame == 1) {
    s.phase = Phase::Playing;
    s.phase_start = s.presents;
    s.paused_for = 0;
  } else if (s.phase == Phase::Playing && sync == -1 && s.last_sync == -1 &&
             frame == s.last_frame) {
    ++s.games_ended;
    s.phase = Phase::AfterGame;
    s.phase_start = s.presents;
    s.input.ReleaseAll();
  }
  s.last_frame = frame;
  s.last_sync = sync;
}

void Play(int sync) {
  Session& s = session;
  const BotProfile& profile = ProfileForGame(s.first_profile + s.games_ended);
  if (sync == 1) {
    if (++s.paused_for == kPauseLength) s.input.Tap(80);
    return;
  }
  s.input.Apply(DecideFrame(profile, static_cast<std::uint32_t>(s.presents)));
  if (profile.pause_frame != 0 && frame == profile.pause_frame) s.input.Tap(80);
}

// Between games: a name for the name entry (when the score qualifies), Enter, then Space.
void BetweenGames() {
  Session& s = session;
  const long since = s.presents - s.phase_start;
  if (s.phase == Phase::AfterGame && since == 2)
    s.input.Text(ProfileForGame(s.first_profile + s.games_ended - 1).name_typed);
  if (s.phase == Phase::AfterGame && since == 6) s.input.Tap(13);
  if (since == 12) {
    if (s.games_ended >= s.games_wanted)
      CloseOnce();
    else
      s.input.Tap(32);
  }
  if (since >= kRetryAfter) s.phase_start = s.presents;
}

void OnPresent(int sync) {
  Session& s = session;
  ++s.presents;
  PrintPresentLine(stdout, s.presents, sync);
  s.input.SetPresent(s.presents);
  Observe(sync);
  if (s.presents >= s.max_presents) CloseOnce();
  if (s.phase == Phase::Playing)
    Play(sync);
  else
    BetweenGames();
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, dir;
  bool audio_device = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--audio-device") {
      audio_device = true;
      continue;
    }
    if (i + 1 >= argc) Usage();
    if (arg == "--games")
      session.games_wanted = std::atoi(argv[++i]);
    else if (arg == "--script")
      script_path = argv[++i];
    else if (arg == "--dir")
      dir = argv[++i];
    else if (arg == "--max-presents")
      session.max_presents = std::atol(argv[++i]);
    else if (arg == "--profile")
      session.first_profile = std::atoi(argv[++i]);
    else
      Usage();
  }
  if (script_path.empty() || session.games_wanted < 1 || session.first_profile < 0) Usage();
  session.script.open(script_path, std::ios::binary);
  if (!session.script) {
    std::fprintf(stderr, "soak-bot: cannot write %s\n", script_path.c_str());
    return 2;
  }
  if (!dir.empty() && chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "soak-bot: cannot enter %s\n", dir.c_str());
    return 2;
  }
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  HeadlessOptions headless;
  headless.draw = false;
  headless.audio_device = audio_device;
  UseHeadless(headless);
  SetEndProgramHandler([](int code) { Finish(code); });
  SetPresentHook(OnPresent);
  InitRuntimeCore();
  startupsteps();
  titleloop();
  return 0;
}
