// The application: the program's entry in the executable's folder, bringing SDL and the
// framework up and down, headless runs, and the end of the program.

#include <fcntl.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <SDL.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/runtime.h"
#include "framework/app.h"
#include "framework/files.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "graphics/display_context.h"

namespace {

bool headless = false;
HeadlessOptions headless_options;
bool sdl_core_up = false;
bool audio_waits_for_window = false;
std::function<void(int)> end_program_handler;

// The GL driver builds every frame's scene in blocks it allocates and frees again when the
// frame is drawn. With the C library's default settings the heap shrinks back after each
// frame and grows again in the next, and the main thread pays for fresh zeroed pages every
// time (a third of its time per frame under Mesa's llvmpipe). A high trim threshold keeps
// up to that much freed memory at the top of the heap for the next frame to reuse; it does
// not raise the peak, which the busiest frame sets either way.
constexpr int kTrimThreshold = 256 * 1024 * 1024;

// Runs at exit, before the destructors of the program's globals: the images they hold
// must find the renderer already marked gone instead of freeing textures twice.
void ShutDownSdl() {
  DisplayContext& display = Display();
  if (display.renderer) {
    // Letting go of the picture as the target first: SDL would otherwise queue commands
    // for it while the renderer is already half gone, and never free them.
    SDL_SetRenderTarget(display.renderer, nullptr);
    SDL_DestroyRenderer(display.renderer);
  }
  if (display.surface) SDL_FreeSurface(display.surface);
  if (display.window) SDL_DestroyWindow(display.window);
  display = DisplayContext{.generation = display.generation + 1};
  SDL_Quit();
}

// The executable's path. The kernel names /proc/self/exe only up to PATH_MAX bytes; past
// that, the line of /proc/self/maps that maps the program's own headers names it in full.
std::string ExecutablePath() {
  std::string path;
  if (ReadSymlink("/proc/self/exe", path)) return path;
  const unsigned long headers = getauxval(AT_PHDR);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (headers != 0 && std::getline(maps, line)) {
    unsigned long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2) continue;
    if (headers < start || headers >= end) continue;
    const std::size_t slash = line.find('/');
    return slash == std::string::npos ? "" : line.substr(slash);
  }
  return "";
}

// chdir for a folder of any length: one longer than the kernel takes in one piece is
// entered a run of whole names at a time. On failure the working folder stays as it was.
bool EnterFolder(const std::string& folder) {
  if (folder.size() < PATH_MAX) return chdir(folder.c_str()) == 0;
  const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool entered = folder.front() != '/' || chdir("/") == 0;
  std::size_t start = folder.front() == '/' ? 1 : 0;
  while (entered && start < folder.size()) {
    std::size_t end = folder.size();
    if (end - start >= PATH_MAX) end = folder.rfind('/', start + PATH_MAX - 1);
    entered = end != std::string::npos && end > start &&
              chdir(folder.substr(start, end - start).c_str()) == 0;
    start = end + 1;
  }
  if (!entered && previous >= 0 && fchdir(previous) != 0) {
    // Nowhere better to go.
  }
  if (previous >= 0) close(previous);
  return entered;
}

}  // namespace

int RunProgram(int (*gameentry)()) {
  const std::string path = ExecutablePath();
  if (!path.empty()) {
    // Where the folder cannot be entered, staying where we were is the best we can do; the
    // high-score file then lies here.
    EnterFolder(FolderOf(path));
  }
  return gameentry();
}

void UseHeadless(const HeadlessOptions& options) {
  headless = true;
  headless_options = options;
  UseVirtualClock(true);
}

const HeadlessOptions* ActiveHeadlessOptions() {
  return headless ? &headless_options : nullptr;
}

void EnsureSdlCore() {
  if (sdl_core_up) return;
  if (headless) {
    // Whatever the environment asks for: a headless run is the same run everywhere.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                            headless_options.accelerated ? "offscreen" : "dummy",
                            SDL_HINT_OVERRIDE);
  } else {
    LeaveOutUnreachableWindowSystems();
  }
  // One close request per click: the window's close event alone reports it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Brivanta: cannot start SDL: %s\n", SDL_GetError());
    ExitWithCode(1);
  }
  sdl_core_up = true;
  std::atexit(ShutDownSdl);
}

void InitRuntimeCore() {
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  // Under a file-size limit a write past it would kill the program at a save: ignored, the
  // write fails (EFBIG) and the save reports it like any other failure.
  std::signal(SIGXFSZ, SIG_IGN);
  SDL_SetMainReady();
}

// Images, text and input need nothing more than SDL itself until the window opens. The
// program's sound output waits for the window: without a display the program ends with its
// one line, where opening the sound output first would have put the sound libraries' own
// complaints before it (ALSA's eight on a machine without a sound card). Headless runs
// keep their order.
void InitFrameworkServices() {
  EnsureSdlCore();
  if (headless) {
    InitAudio();
  } else {
    audio_waits_for_window = true;
  }
}

void StartServicesWaitingForTheWindow() {
  if (!audio_waits_for_window) return;
  audio_waits_for_window = false;
  InitAudio();
}

void SetEndProgramHandler(std::function<void(int code)> handler) {
  end_program_handler = std::move(handler);
}

void ExitWithCode(int code) {
  if (end_program_handler) {
    end_program_handler(code);
    std::fprintf(stderr, "Brivanta: the end-program handler returned\n");
    std::abort();
  }
  std::exit(code);
}

void EndProgram() {
  ExitWithCode(0);
}
