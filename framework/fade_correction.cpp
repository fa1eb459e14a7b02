// Fading that reaches black on every renderer.
//
// The play screen fades old pictures by drawing translucent black over them. Where the
// renderer truncates blended values (SDL's software renderer) that takes every pixel to
// black in the end; where it rounds to nearest (GL), a pixel under a 10/255 black layer
// stops at about 12/255, and under 2/255 at about 63/255. On such renderers a translucent
// black rectangle also subtracts 1/255 from what it covers, which takes the last steps.

#include <initializer_list>

#include "framework/drawing.h"
#include "framework/sdl_context.h"

namespace {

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

}  // namespace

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
