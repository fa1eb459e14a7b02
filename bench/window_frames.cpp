// The whole program in a real window: what it costs the CPU and how evenly it shows.
//
//   bench_window SCRIPT [--from N] [--server PID] [--gaps FILE] [--busy FRAME]
//
// Runs the real program on the real clock in a window on whatever display SDL is given
// (bench/window_bench.sh starts an X server of its own), driven by a replay script (see
// brivanta-replay): each event arrives after the present it is tagged with. From present N
// (120 by default: start-up and its first frames left out) to the script's end it takes the
// moment of every present and the CPU time of the whole process, every thread included, from
// /proc; with --server also the CPU time of that process (the X server) over the same span;
// with --gaps every frame gap, in ms, one a line. With --busy the game, once the script has
// started it, jumps to FRAME and the bot of bench_frames plays its busiest stretch (see
// busy_stretch.h; busy.script).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/busy_stretch.h"
#include "bench/statistics.h"
#include "framework/app.h"
#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "game/gamestate.h"
#include "game/startup.h"
#include "game/title.h"
#include "tests/support/folders.h"
#include "tools/replay/script.h"

namespace {

struct Options {
  std::string script_path;
  long from = 120;
  long server_pid = 0;
  std::string gaps_path;
  int busy_from = 0;
};

Options options;
ReplayScript script;
std::size_t next_event = 0;
long presents = 0;
int busy_frames = 0;  // frames played of the busy stretch
std::vector<double> present_ms;
std::string folder;
double process_cpu_at_start = 0, main_cpu_at_start = 0, server_cpu_at_start = 0;

// The user and system time of a process or thread, in ms, from its stat file; 0 when it
// cannot be read.
double CpuMsOf(const std::string& stat_path) {
  std::ifstream in(stat_path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto name_end = text.rfind(')');
  if (name_end == std::string::npos) return 0;
  // After the name: state (field 3) ... utime (14), stime (15).
  std::istringstream fields(text.substr(name_end + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  double utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

double ProcessCpuMs() {
  return CpuMsOf("/proc/self/stat");
}
double MainThreadCpuMs() {
  return CpuMsOf("/proc/self/task/" + std::to_string(getpid()) + "/stat");
}
double ServerCpuMs() {
  return options.server_pid ? CpuMsOf("/proc/" + std::to_string(options.server_pid) + "/stat") : 0;
}

std::string RendererDescription() {
  const DisplayContext& display = Display();
  if (display.surface) return "the software picture through the window's framebuffer";
  SDL_RendererInfo info;
  SDL_GetRendererInfo(display.renderer, &info);
  return std::string("SDL's ") + info.name + " renderer on " + GlRendererName(display.renderer);
}

void Report() {
  const double seconds = (present_ms.back() - present_ms.front()) / 1000.0;
  const double frames = static_cast<double>(present_ms.size() - 1);
  const double process_ms = ProcessCpuMs() - process_cpu_at_start;
  const double main_ms = MainThreadCpuMs() - main_cpu_at_start;
  std::vector<double> gaps;
  for (std::size_t i = 1; i < present_ms.size(); ++i)
    gaps.push_back(present_ms[i] - present_ms[i - 1]);
  if (!options.gaps_path.empty()) {
    std::ofstream out(options.gaps_path);
    for (double gap : gaps) out << gap << "\n";
  }
  int even = 0, long_gaps = 0;
  for (double gap : gaps) {
    even += gap >= 15.5 && gap <= 18;
    long_gaps += gap > 25;
  }
  const char* forced = std::getenv("SDL_RENDER_DRIVER");
  std::printf("renderer: %s (SDL_RENDER_DRIVER %s)\n", RendererDescription().c_str(),
              forced ? forced : "unset");
  std::printf("presents %ld to %ld: %.0f frames in %.2f s, %.2f a second; game frame %d\n",
              options.from, presents, frames, seconds, frames / seconds, frame);
  std::printf("CPU per presented frame: %.3f ms (%.3f core), the main thread %.3f ms",
              process_ms / frames, process_ms / 1000.0 / seconds, main_ms / frames);
  if (options.server_pid) {
    const double server_ms = ServerCpuMs() - server_cpu_at_start;
    std::printf("; the X server %.3f ms (%.3f core)", server_ms / frames,
                server_ms / 1000.0 / seconds);
  }
  std::printf(
      "\nframe gaps: %.1f%% within 15.5-18 ms, p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d over 25 "
      "ms\n",
      100.0 * even / gaps.size(), Percentile(gaps, 0.5), Percentile(gaps, 0.99),
      Percentile(gaps, 1.0), long_gaps);
  std::fflush(stdout);
}

void DeliverDueEvents(long after) {
  while (next_event < script.events.size() && script.events[next_event].after_presents == after)
    DeliverReplayEvent(script.events[next_event++]);
}

// The game's first frame jumps to the stretch; every frame after it is steered.
void PlayBusyStretch() {
  if (busy_frames > 0) {
    SteerThroughBusyStretch(busy_frames++);
  } else if (frame == 1) {
    SkipToBusyStretch(options.busy_from);
    busy_frames = 1;
  }
}

void OnPresent(int) {
  ++presents;
  if (presents == options.from) {
    process_cpu_at_start = ProcessCpuMs();
    main_cpu_at_start = MainThreadCpuMs();
    server_cpu_at_start = ServerCpuMs();
  }
  if (presents >= options.from) present_ms.push_back(ClockNowMs());
  if (presents >= script.last_present) {
    Report();
    std::filesystem::remove_all(folder);
    std::exit(0);
  }
  DeliverDueEvents(presents);
  if (options.busy_from > 0) PlayBusyStretch();
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: bench_window SCRIPT [--from N] [--server PID] [--gaps FILE] [--busy "
               "FRAME]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--from") && i + 1 < argc)
      options.from = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--server") && i + 1 < argc)
      options.server_pid = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--gaps") && i + 1 < argc)
      options.gaps_path = std::filesystem::absolute(argv[++i]);
    else if (!std::strcmp(argv[i], "--busy") && i + 1 < argc)
      options.busy_from = std::atoi(argv[++i]);
    else if (argv[i][0] != '-' && options.script_path.empty())
      options.script_path = argv[i];
    else
      Usage();
  }
  std::ifstream in(options.script_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!in || !ParseReplayScript(text.str(), script, error)) {
    std::fprintf(stderr, "bench_window: %s: cannot read it %s\n", options.script_path.c_str(),
                 error.c_str());
    return 2;
  }
  if (script.last_present < options.from + 60) {
    std::fprintf(stderr, "bench_window: the script ends before present %ld\n", options.from + 60);
    return 2;
  }
  // The high-score table is read and written beside the program: a folder of its own.
  folder = MakeTempFolder("bench");
  if (chdir(folder.c_str()) != 0) return 2;

  SetEndProgramHandler([](int code) { std::exit(code); });
  SetPresentHook(OnPresent);
  InitRuntimeCore();
  startupsteps();
  DeliverDueEvents(0);
  titleloop();
}
