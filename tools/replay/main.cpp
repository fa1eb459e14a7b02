// brivanta-replay SCRIPT [--dir DIR] [--objects] [--draw] [--audio FILE]
//
// Runs the real program headless on the virtual clock, feeding it the script's input as real
// SDL events, and prints the game's state after every present. --audio writes what the
// mixer puts out as the clock moves on (no device) to a WAV file.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/startup.h"
#include "game/title.h"
#include "tools/replay/audio_file.h"
#include "tools/replay/script.h"
#include "tools/replay/trace.h"

namespace {

struct Options {
  std::string script_path;
  std::string dir;
  std::string audio_path;
  bool objects = false;
  bool draw = false;
};

ReplayScript script;
Options options;
std::size_t next_event = 0;
long presents = 0;
WavRecording audio;

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: brivanta-replay SCRIPT [--dir DIR] [--objects] [--draw] [--audio FILE]\n");
  std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--objects")
      o.objects = true;
    else if (arg == "--draw")
      o.draw = true;
    else if (arg == "--dir" && i + 1 < argc)
      o.dir = argv[++i];
    else if (arg == "--audio" && i + 1 < argc)
      o.audio_path = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && o.script_path.empty())
      o.script_path = arg;
    else
      Usage();
  }
  if (o.script_path.empty()) Usage();
  return o;
}

// Delivers every event due after the given present; stops the run once the script is done.
void DeliverDueEvents(long after) {
  while (next_event < script.events.size() && script.events[next_event].after_presents == after) {
    DeliverReplayEvent(script.events[next_event++]);
  }
}

// Hands what the mixer has put out since the last call to the file, and goes on capturing.
void WriteAudioSoFar() {
  if (!audio.IsOpen()) return;
  audio.Append(TakeAudioCapture());
  StartAudioCapture();
}

void CloseAudio() {
  if (!audio.IsOpen()) return;
  WriteAudioSoFar();
  const std::int64_t frames = audio.Frames();
  if (!audio.Close()) std::perror("brivanta-replay: writing the audio file");
  const MixBusCounts counts = MixBusCountsSoFar();
  const double share = counts.frames > 0 ? 100.0 * counts.limited / counts.frames : 0;
  std::fprintf(stderr,
               "brivanta-replay: %lld frames of audio (%.1f s); the limiter turned down %lld "
               "of them (%.2f %%)\n",
               static_cast<long long>(frames), frames / 44100.0,
               static_cast<long long>(counts.limited), share);
}

[[noreturn]] void Finish(int code) {
  CloseAudio();
  PrintTableAndExit(stdout, code);
  std::exit(0);
}

void OnPresent(int sync) {
  // The events due after the last present have had their frame: stop before this one shows.
  if (presents >= script.last_present) Finish(0);
  ++presents;
  PrintPresentLine(stdout, presents, sync);
  WriteAudioSoFar();
  if (options.objects) PrintObjectLines(stdout);
  DeliverDueEvents(presents);
}

std::string MakeFolder() {
  char pattern[] = "/tmp/brivanta-replay-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("brivanta-replay: temporary folder");
    std::exit(2);
  }
  std::fprintf(stderr, "brivanta-replay: high scores in %s\n", pattern);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  options = ParseArguments(argc, argv);
  std::ifstream in(options.script_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "brivanta-replay: cannot read %s\n", options.script_path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!ParseReplayScript(text.str(), script, error)) {
    std::fprintf(stderr, "brivanta-replay: %s:%s\n", options.script_path.c_str(), error.c_str());
    return 2;
  }
  // Made before entering DIR, so that a relative path means what the caller meant.
  if (!options.audio_path.empty() && !audio.Open(options.audio_path)) {
    std::fprintf(stderr, "brivanta-replay: cannot write %s\n", options.audio_path.c_str());
    return 2;
  }
  const std::string dir = options.dir.empty() ? MakeFolder() : options.dir;
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "brivanta-replay: cannot enter %s\n", dir.c_str());
    return 2;
  }
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  HeadlessOptions headless;
  headless.draw = options.draw;
  headless.audio_device = false;
  UseHeadless(headless);
  SetEndProgramHandler([](int code) { Finish(code); });
  SetPresentHook(OnPresent);

  // What gameentry does, with the events due before the first title frame slipped in
  // between start-up and the title loop.
  InitRuntimeCore();
  if (audio.IsOpen()) StartAudioCapture();
  startupsteps();
  DeliverDueEvents(0);
  if (script.last_present == 0) {
    if (script.has_end) Finish(0);
    // Events before the first title frame act on that frame: it is the one to stop after.
    script.last_present = 1;
  }
  titleloop();
  CloseAudio();
  return 0;
}
