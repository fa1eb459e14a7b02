// The window, its renderer and the persistent picture.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/app.h"
#include "framework/drawing.h"
#include "framework/graphics.h"
#include "framework/lifecycle.h"
#include "framework/presenting.h"
#include "framework/renderer_choice.h"
#include "framework/sdl_context.h"

namespace {

std::string app_title;

[[noreturn]] void CannotOpen(const char* what) {
  std::fprintf(stderr, "Brivanta: cannot open the window (%s: %s)\n", what, SDL_GetError());
  ExitWithCode(1);
}

// Without a display SDL falls back on drivers that show nothing; the program itself only
// runs on those when they are asked for by name.
bool HasVisibleDisplay() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  SDL_SetError("only the %s video driver is available", driver.c_str());
  return false;
}

bool IsUsable(SDL_Renderer* renderer, bool& software) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  software = (info.flags & SDL_RENDERER_SOFTWARE) || std::string(info.name) == "software";
  return true;
}

// A renderer asked for by name (the user's SDL_RENDER_DRIVER, or a headless run that wants
// GL) is kept whatever it runs on; otherwise one on a CPU rasteriser is not worth it.
bool WorthKeeping(SDL_Renderer* renderer) {
  if (IsHeadless() || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;
  return !IsCpuRasteriser(GlRendererName(renderer));
}

// An accelerated renderer when there is one on a GPU. vsync stays off: PresentFrame does
// its own pacing.
SDL_Renderer* MakeAcceleratedRenderer(SDL_Window* window, bool& software) {
  if (IsHeadless() && !CurrentHeadlessOptions().accelerated) return nullptr;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer && IsUsable(renderer, software) && !software && WorthKeeping(renderer))
    return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  return nullptr;
}

// Otherwise SDL's software renderer, drawing into a picture of our own that a present
// copies to the window's surface (as SDL's renderer for a window does with its own).
bool MakeSoftwarePicture(int width, int height) {
  DisplayContext& display = Display();
  display.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!display.surface) return false;
  SDL_SetSurfaceBlendMode(display.surface, SDL_BLENDMODE_NONE);
  display.renderer = SDL_CreateSoftwareRenderer(display.surface);
  if (display.renderer && IsUsable(display.renderer, display.software)) return true;
  if (display.renderer) SDL_DestroyRenderer(display.renderer);
  display.renderer = nullptr;
  SDL_FreeSurface(display.surface);
  display.surface = nullptr;
  return false;
}

void MakeAcceleratedPicture(int width, int height) {
  DisplayContext& display = Display();
  display.picture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, width, height);
  if (!display.picture) CannotOpen("picture");
  SDL_SetTextureBlendMode(display.picture, SDL_BLENDMODE_NONE);
}

void CreateDisplay(int width, int height) {
  DisplayContext& display = Display();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    CannotOpen("no video");
  }
  if (!IsHeadless() && !HasVisibleDisplay()) CannotOpen("no display");
  display.window = SDL_CreateWindow(app_title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (!display.window) CannotOpen("window");
  // The software picture goes to an X11 window through the X server's own framebuffer:
  // SDL would otherwise make the window's surface a texture of a GL renderer of its own,
  // which on a CPU rasteriser costs most of what the software picture saves. (SDL's Wayland
  // windows have no framebuffer but that texture.) The user's SDL_FRAMEBUFFER_ACCELERATION
  // still decides.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  display.renderer = MakeAcceleratedRenderer(display.window, display.software);
  if (display.renderer) {
    MakeAcceleratedPicture(width, height);
  } else if (!MakeSoftwarePicture(width, height)) {
    CannotOpen("renderer");
  }
  display.width = width;
  display.height = height;
  ChooseFadeCorrection();
  SDL_StartTextInput();
}

// A second OpenGraphics (tests open the display once per case) keeps the window and the
// renderer, so images already drawn keep their textures.
void ReuseDisplay(int width, int height) {
  DisplayContext& display = Display();
  if (width == display.width && height == display.height) return;
  SDL_SetWindowSize(display.window, width, height);
  if (display.surface) {
    // A software renderer draws into its surface for good: a new size takes a new pair,
    // and the textures of the old renderer go with it.
    FlushDrawing();
    SDL_DestroyRenderer(display.renderer);
    SDL_FreeSurface(display.surface);
    display.renderer = nullptr;
    display.surface = nullptr;
    ++display.generation;
    if (!MakeSoftwarePicture(width, height)) CannotOpen("renderer");
    display.width = width;
    display.height = height;
    ChooseFadeCorrection();
    return;
  }
  SDL_DestroyTexture(display.picture);
  MakeAcceleratedPicture(width, height);
  display.width = width;
  display.height = height;
}

}  // namespace

DisplayContext& Display() {
  static DisplayContext display;
  return display;
}

bool DrawingToPixels() {
  const HeadlessOptions* options = ActiveHeadlessOptions();
  return Display().renderer && (!options || options->draw);
}

Uint32 DisplayWindowId() {
  return Display().window ? SDL_GetWindowID(Display().window) : 0;
}

void AppTitle(const std::string& title) {
  app_title = title;
}
const std::string& CurrentAppTitle() {
  return app_title;
}

void OpenGraphics(int width, int height, int, int hertz, int) {
  EnsureSdlCore();
  if (Display().window) {
    ReuseDisplay(width, height);
  } else {
    CreateDisplay(width, height);
  }
  SDL_SetRenderTarget(Display().renderer, Display().picture);
  ResetDrawingState();
  ClearPicture();
  StartFramePacing(hertz);
}

int ScreenWidth() {
  return Display().width;
}
int ScreenHeight() {
  return Display().height;
}

void HidePointer() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

int CloseRequested() {
  PumpEvents();
  return TakeCloseRequest() ? 1 : 0;
}
