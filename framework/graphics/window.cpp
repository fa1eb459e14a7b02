// The window, its renderer and the persistent picture: the renderer chosen (an accelerated
// one only on a GPU), the picture made once, probed for how the renderer rounds blended
// values, and read back for tests.

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "framework/graphics.h"
#include "framework/testing.h"
#include "graphics/display_context.h"
#include "input/events.h"

namespace {

// Fading that reaches black on every renderer.
//
// The play screen fades old pictures by drawing translucent black over them. Where the
// renderer truncates blended values (SDL's software renderer) that takes every pixel to
// black in the end; where it rounds to nearest (GL), a pixel under a 10/255 black layer
// stops at about 12/255, and under 2/255 at about 63/255. On such renderers a translucent
// black rectangle also subtracts 1/255 from what it covers, which takes the last steps.

// The value a pixel of `start` has after a black layer of `alpha` under `blend`.
int BlendedValue(SDL_Renderer* renderer, int start, SDL_Color colour, SDL_BlendMode blend) {
  SDL_Texture* probe =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!probe) return -1;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, probe);
  SDL_SetRenderDrawColor(renderer, start, start, start, 255);
  SDL_RenderClear(renderer);
  const SDL_Vertex quad[4] = {{{-1, -1}, colour, {0, 0}},
                              {{2, -1}, colour, {0, 0}},
                              {{2, 2}, colour, {0, 0}},
                              {{-1, 2}, colour, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  int value = -1;
  if (SDL_SetRenderDrawBlendMode(renderer, blend) == 0 &&
      SDL_RenderGeometry(renderer, nullptr, quad, 4, indices, 6) == 0) {
    Uint32 pixel = 0;
    const SDL_Rect rect{0, 0, 1, 1};
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0) {
      value = static_cast<int>((pixel >> 16) & 0xff);
    }
  }
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(probe);
  return value;
}

// The two layers as one where the renderer gives the very values of the two, for the
// alphas the play screen fades with and values from black to white.
void ChooseOnePassFade(DisplayContext& display) {
  display.fade_blend = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_REV_SUBTRACT,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
  for (Uint8 alpha : {2, 10, 100}) {
    for (int start : {0, 1, 2, 12, 63, 64, 128, 200, 255}) {
      const int darkened =
          BlendedValue(display.renderer, start, SDL_Color{0, 0, 0, alpha}, SDL_BLENDMODE_BLEND);
      const int two_passes = darkened < 0
                                 ? -1
                                 : BlendedValue(display.renderer, darkened, SDL_Color{1, 1, 1, 255},
                                                display.subtract_blend);
      const int one_pass =
          BlendedValue(display.renderer, start, SDL_Color{1, 1, 1, alpha}, display.fade_blend);
      if (two_passes < 0 || one_pass != two_passes) return;
    }
  }
  display.fade_in_one_pass = true;
}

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

bool ContainsIgnoringCase(const std::string& text, const std::string& word) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// A renderer asked for by name (the user's SDL_RENDER_DRIVER, or a headless run that wants
// GL) is kept whatever it runs on; otherwise one on a CPU rasteriser is not worth it.
bool WorthKeeping(SDL_Renderer* renderer) {
  if (ActiveHeadlessOptions() || SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;
  return !IsCpuRasteriser(GlRendererName(renderer));
}

// An accelerated renderer when there is one on a GPU. vsync stays off: PresentFrame does
// its own pacing.
SDL_Renderer* MakeAcceleratedRenderer(SDL_Window* window, bool& software) {
  const HeadlessOptions* headless = ActiveHeadlessOptions();
  if (headless && !headless->accelerated) return nullptr;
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

// Finds out how the renderer rounds blended values and sets the fade correction
// accordingly (once, when the display is made).
void ChooseFadeCorrection() {
  DisplayContext& display = Display();
  display.fade_subtracts = false;
  // dst - src for the colour; the alpha stays (GL wants one operation for both).
  display.subtract_blend = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
  if (!display.renderer) return;
  const bool stays_dark =
      BlendedValue(display.renderer, 1, SDL_Color{0, 0, 0, 10}, SDL_BLENDMODE_BLEND) == 1;
  if (!stays_dark) return;
  display.fade_subtracts =
      BlendedValue(display.renderer, 1, SDL_Color{1, 1, 1, 255}, display.subtract_blend) == 0;
  if (display.fade_subtracts) ChooseOnePassFade(display);
}

void CreateDisplay(int width, int height) {
  DisplayContext& display = Display();
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    CannotOpen("no video");
  }
  if (!ActiveHeadlessOptions() && !HasVisibleDisplay()) CannotOpen("no display");
  display.window = SDL_CreateWindow(app_title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (!display.window) CannotOpen("window");
  WatchWindowSystem(display.window);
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

}  // namespace

bool IsCpuRasteriser(const std::string& gl_renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer"}) {
    if (ContainsIgnoringCase(gl_renderer, name)) return true;
  }
  return false;
}

std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name =
      get_string && SDL_GL_GetCurrentContext() ? get_string(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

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
  // A second OpenGraphics (tests open the display once per case) keeps the window, the
  // renderer and the picture, so images already drawn keep their textures.
  if (!Display().window) CreateDisplay(width, height);
  StartServicesWaitingForTheWindow();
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

std::vector<std::uint32_t> ReadPicture() {
  DisplayContext& display = Display();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(display.width) * display.height, 0);
  FlushDrawing();
  if (!display.renderer || pixels.empty()) return pixels;
  SDL_SetRenderTarget(display.renderer, display.picture);
  SDL_RenderReadPixels(display.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       display.width * 4);
  for (std::uint32_t& p : pixels) p |= 0xff000000u;
  return pixels;
}

std::uint32_t PicturePixel(int x, int y) {
  DisplayContext& display = Display();
  if (!display.renderer || x < 0 || y < 0 || x >= display.width || y >= display.height) {
    return 0;
  }
  FlushDrawing();
  std::uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  SDL_SetRenderTarget(display.renderer, display.picture);
  SDL_RenderReadPixels(display.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel | 0xff000000u;
}
