// Frame cost in the busiest stretch of the schedule.
//
//   bench_frames [--gl] [--no-draw] [--frames N] [--start FRAME]
//
// Runs the real game headless on the virtual clock (so nothing waits) through its busiest
// stretch (see busy_stretch.h), from FRAME (38000 by default). Every present is timed on the wall
// clock: what lies between two presents is the frame's whole work. The CPU time of the main thread
// and of the whole process (a GL driver's threads included) is taken over the same spans: on a
// loaded machine those vary less than the wall clock.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/busy_stretch.h"
#include "bench/statistics.h"
#include "framework/app.h"
#include "framework/testing.h"
#include "game/gamestate.h"
#include "game/objects.h"
#include "game/startup.h"
#include "game/title.h"

namespace {

struct Options {
  bool gl = false;
  bool draw = true;
  int frames = 3000;
  int start = kBusiestStretch;
};

Options options;
std::vector<double> costs_ms, thread_cpu_ms, process_cpu_ms;
std::chrono::steady_clock::time_point last;
double last_thread_cpu = 0, last_process_cpu = 0;
bool in_game = false;
long enemy_sum = 0, shot_sum = 0, burst_sum = 0, particle_sum = 0;

double CpuMs(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void Report() {
  const double mean = Mean(costs_ms);
  const double p99 = Percentile(costs_ms, 0.99);
  const double worst = *std::max_element(costs_ms.begin(), costs_ms.end());
  const double n = static_cast<double>(costs_ms.size());
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("renderer: %s%s\n", options.gl ? "accelerated (offscreen GL)" : "software",
              options.draw ? "" : ", drawing off");
  std::printf("frames: %zu from frame %d\n", costs_ms.size(), options.start);
  std::printf(
      "objects per frame: %.1f enemies, %.1f shots (and glows), %.1f bursts, %.1f particles\n",
      enemy_sum / n, shot_sum / n, burst_sum / n, particle_sum / n);
  std::printf("frame work: mean %.3f ms, p99 %.3f ms, max %.3f ms\n", mean, p99, worst);
  std::printf("main thread CPU per frame: mean %.3f ms, p99 %.3f ms\n", Mean(thread_cpu_ms),
              Percentile(thread_cpu_ms, 0.99));
  std::printf("process CPU per frame (all threads): mean %.3f ms, p99 %.3f ms\n",
              Mean(process_cpu_ms), Percentile(process_cpu_ms, 0.99));
  std::printf("share of the 16.7 ms budget: mean %.0f%%, p99 %.0f%%\n", mean / 16.667 * 100,
              p99 / 16.667 * 100);
  std::printf("peak resident memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
}

void OnPresent(int) {
  const auto now = std::chrono::steady_clock::now();
  if (!in_game) {
    if (frame == 1) {
      in_game = true;
      SkipToBusyStretch(options.start);
    } else {
      PushKeyEvent(32, true);
      PushKeyEvent(32, false);
    }
  } else {
    costs_ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    thread_cpu_ms.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - last_thread_cpu);
    process_cpu_ms.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - last_process_cpu);
    enemy_sum += static_cast<long>(ListCount(enemies));
    shot_sum += static_cast<long>(ListCount(shots));
    burst_sum += static_cast<long>(ListCount(bursts));
    particle_sum += static_cast<long>(ListCount(particles));
    SteerThroughBusyStretch(static_cast<int>(costs_ms.size()));
    if (static_cast<int>(costs_ms.size()) >= options.frames) {
      Report();
      std::exit(0);
    }
  }
  last_thread_cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  last_process_cpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  last = std::chrono::steady_clock::now();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--gl"))
      options.gl = true;
    else if (!std::strcmp(argv[i], "--no-draw"))
      options.draw = false;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      options.frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--start") && i + 1 < argc)
      options.start = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: bench_frames [--gl] [--no-draw] [--frames N] [--start FRAME]\n");
      return 2;
    }
  }
  HeadlessOptions headless;
  headless.draw = options.draw;
  headless.accelerated = options.gl;
  UseHeadless(headless);
  SetEndProgramHandler([](int code) { std::exit(code); });
  SetPresentHook(OnPresent);
  InitRuntimeCore();
  startupsteps();
  titleloop();
}
