// The application: the program's entry in the executable's folder, bringing SDL and the
// framework up and down, headless runs, and the end of the program.

#include <malloc.h>
#include <unistd.h>

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/runtime.h"
#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "graphics/display.h"

namespace {

bool headless = false;
HeadlessOptions headless_options;
bool sdl_core_up = false;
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

}  // namespace

std::string FolderOfExecutable(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int RunProgram(int (*gameentry)()) {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    path[length] = '\0';
    const std::string folder = FolderOfExecutable(path);
    if (chdir(folder.c_str()) != 0) {
      // Staying where we were is the best we can do; the high-score file then lies here.
    }
  }
  return gameentry();
}

void UseHeadless(const HeadlessOptions& options) {
  headless = true;
  headless_options = options;
  UseVirtualClock(true);
}

bool IsHeadless() {
  return headless;
}

const HeadlessOptions& CurrentHeadlessOptions() {
  return headless_options;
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
  SDL_SetMainReady();
}

// Images, text and input need nothing more than SDL itself until the window opens.
void InitFrameworkServices() {
  EnsureSdlCore();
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
