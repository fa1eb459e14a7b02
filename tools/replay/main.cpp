// brivanta-replay SCRIPT [--dir DIR] [--objects] [--draw] [--audio FILE]
//
// Runs the real program headless on the virtual clock, feeding it the script's input as real
// SDL events, and prints the game's state after every present. --audio writes what the
// mixer puts out as the clock moves on (no device) to a WAV file. Without --dir the high
// scores live in a temporary folder (in $TMPDIR, else /tmp) that is removed at the end.
// Every error ends the run with one line on stderr and a status other than 0.

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
std::string temporary_folder;  // made here, removed at the end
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

// False, and the reason said, when the audio file could not be written whole.
bool CloseAudio() {
  if (!audio.IsOpen()) return true;
  WriteAudioSoFar();
  const std::int64_t frames = audio.Frames();
  errno = 0;
  if (!audio.Close()) {
    std::fprintf(stderr, "brivanta-replay: cannot write %s: %s\n", options.audio_path.c_str(),
                 errno ? std::strerror(errno) : "a write failed");
    return false;
  }
  const MixBusCounts counts = MixBusCountsSoFar();
  const double share = counts.frames > 0 ? 100.0 * counts.limited / counts.frames : 0;
  std::fprintf(stderr,
               "brivanta-replay: %lld frames of audio (%.1f s); the limiter turned down %lld "
               "of them (%.2f %%)\n",
               static_cast<long long>(frames), frames / 44100.0,
               static_cast<long long>(counts.limited), share);
  return true;
}

void RemoveTemporaryFolder() {
  if (temporary_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporary_folder, ignored);
  temporary_folder.clear();
}

// Ends the run with `status`; the trace and the audio file must have been written whole.
[[noreturn]] void Quit(int status) {
  RemoveTemporaryFolder();
  std::exit(status);
}

// A trace that cannot be written ends the run at once, while errno still says why.
void CheckTrace(bool closing = false) {
  if (!std::ferror(stdout) && (!closing || std::fclose(stdout) == 0)) return;
  std::fprintf(stderr, "brivanta-replay: cannot write the trace: %s\n", std::strerror(errno));
  Quit(1);
}

[[noreturn]] void Finish(int code) {
  const bool audio_written = CloseAudio();
  PrintTableAndExit(stdout, code);  // (which flushes the trace)
  CheckTrace(true);
  Quit(audio_written ? 0 : 1);
}

void OnPresent(int sync) {
  // The events due after the last present have had their frame: stop before this one shows.
  if (presents >= script.last_present) Finish(0);
  ++presents;
  PrintPresentLine(stdout, presents, sync);
  WriteAudioSoFar();
  if (options.objects) PrintObjectLines(stdout);
  CheckTrace();
  DeliverDueEvents(presents);
}

std::string MakeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brivanta-replay-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "brivanta-replay: cannot make a temporary folder %s: %s\n",
                 pattern.c_str(), std::strerror(errno));
    std::exit(2);
  }
  temporary_folder = pattern;
  return pattern;
}

// The whole of the script file; false, with the reason said, when it cannot be read (a
// folder, no permission, an error while reading).
bool ReadScript(const std::string& path, std::string& text) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  char buffer[1 << 16];
  std::size_t n = 0;
  while (in && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
  const bool read = in && !std::ferror(in);
  if (!read) {
    std::fprintf(stderr, "brivanta-replay: cannot read %s: %s\n", path.c_str(),
                 std::strerror(errno));
  }
  if (in) std::fclose(in);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  options = ParseArguments(argc, argv);
  std::string text, error;
  if (!ReadScript(options.script_path, text)) return 2;
  if (!ParseReplayScript(text, script, error)) {
    std::fprintf(stderr, "brivanta-replay: %s:%s\n", options.script_path.c_str(), error.c_str());
    return 2;
  }
  // Made before entering DIR, so that a relative path means what the caller meant.
  if (!options.audio_path.empty() && !audio.Open(options.audio_path)) {
    std::fprintf(stderr, "brivanta-replay: cannot write %s: %s\n", options.audio_path.c_str(),
                 std::strerror(errno));
    return 2;
  }
  const std::string dir = options.dir.empty() ? MakeFolder() : options.dir;
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "brivanta-replay: cannot enter %s: %s\n", dir.c_str(),
                 std::strerror(errno));
    Quit(2);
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
  Finish(0);
}
