#include "framework/testing.h"
#include "framework/lifecycle.h"

#include <cstdio>
#include <cstdlib>

#include "framework/app.h"
#include "framework/clock.h"
#include "framework/decode_ahead.h"
#include "framework/heap_tuning.h"
#include "framework/sdl_context.h"
#include "framework/sound.h"

namespace {

bool headless = false;
HeadlessOptions headless_options;
bool sdl_core_up = false;
std::function<void(int)> end_program_handler;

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
  KeepFreedMemoryInHeap();
  SDL_SetMainReady();
}

// Images, text and input need nothing more than SDL itself until the window opens. The
// content registered so far starts decoding now, while the window opens.
void InitFrameworkServices() {
  StartDecodingAhead();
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
