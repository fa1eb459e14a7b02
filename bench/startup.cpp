// Start-up time: from process start to the first presented title frame.
//
//   bench_startup [--runs N] [--gl]
//
// Starts itself N times (default 9) as a child that runs the real start-up headless and
// reports, at the first present, the time since its process began; prints the median. Then
// times the decoding of the two music tracks on their own as often, to show their share:
// the first time, as start-up decodes them into memory the process never touched, and the
// median of all.

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/startup.h"
#include "game/title.h"

namespace {

// Milliseconds since this process started, from /proc/self/stat's start time.
double MsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), {});
  std::size_t at = content.rfind(')');
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t i = at + 2; i <= content.size(); ++i) {
    if (i == content.size() || content[i] == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += content[i];
    }
  }
  const double start_ticks = std::stod(fields[19]);  // field 22 of the whole line
  const double start_s = start_ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec boot;
  clock_gettime(CLOCK_BOOTTIME, &boot);
  const double now_s = boot.tv_sec + boot.tv_nsec / 1e9;
  return (now_s - start_s) * 1000.0;
}

int Child(bool gl) {
  HeadlessOptions headless;
  headless.accelerated = gl;
  UseHeadless(headless);
  SetPresentHook([](int) {
    std::printf("%.3f\n", MsSinceProcessStart());
    std::fflush(stdout);
    std::_Exit(0);
  });
  InitRuntimeCore();
  startupsteps();
  titleloop();
  return 1;
}

double TimeMusicDecoding() {
  const auto t0 = std::chrono::steady_clock::now();
  SoundRef intro = LoadSound("incbin::intro.ogg", 0);
  SoundRef battle = LoadSound("incbin::boss battle.ogg", 0);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  bool gl = false;
  bool child = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--gl"))
      gl = true;
    else if (!std::strcmp(argv[i], "--child"))
      child = true;
  }
  if (child) return Child(gl);

  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const std::string command =
        std::string("'/proc/") + std::to_string(getpid()) + "/exe' --child" + (gl ? " --gl" : "");
    FILE* pipe = popen(command.c_str(), "r");
    double ms = 0;
    if (pipe && std::fscanf(pipe, "%lf", &ms) == 1) times.push_back(ms);
    if (pipe) pclose(pipe);
  }
  if (times.empty()) {
    std::fprintf(stderr, "bench_startup: no run reported\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];

  registercontent();
  std::vector<double> decodes;
  for (int r = 0; r < runs; ++r) decodes.push_back(TimeMusicDecoding());
  const double first = decodes.front();
  std::sort(decodes.begin(), decodes.end());
  const double music = decodes[decodes.size() / 2];
  std::printf(
      "start-up to the first title frame: median %.1f ms over %zu runs (min %.1f, max %.1f)\n",
      median, times.size(), times.front(), times.back());
  std::printf(
      "decoding the two music tracks alone: %.1f ms the first time (%.0f%% of the start-up's "
      "median), median %.1f ms over %zu runs\n",
      first, first / median * 100, music, decodes.size());
  return 0;
}
