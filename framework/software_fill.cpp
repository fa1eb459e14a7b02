// Large translucent rectangles on the software renderer, blended straight into the picture.
//
// SDL's software renderer turns an axis-aligned quad of one colour into a filled rectangle
// and blends it pixel by pixel: with a = the alpha, each channel c of the colour first
// becomes c * a / 255, then each channel v of the picture (alpha included, with c = a)
// becomes v * (255 - a) / 255 + c, every division truncating. The play screen fades whole
// panels and the whole window this way every frame; the same arithmetic done here, a row
// at a time over all four channels, gives the very same values in a fraction of the time.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/drawing.h"
#include "framework/pixel_lanes.h"
#include "framework/sdl_context.h"

namespace {

// Smaller rectangles are left to SDL.
constexpr double kWorthIt = 4096;

void BlendRow(std::uint8_t* row, int pixels, std::uint32_t keep, const std::uint32_t add[4]) {
  Lanes added;
  for (int i = 0; i < 8; ++i) added[i] = static_cast<std::uint16_t>(add[i % 4]);
  const std::uint16_t kept = static_cast<std::uint16_t>(keep);
  int i = 0;
  for (; i + kLanePixels <= pixels; i += kLanePixels) {
    std::uint8_t* at = row + i * 4;
    StoreLanes(at, Div255(LoadLanes(at) * kept) + added);
  }
  for (; i < pixels; ++i) {
    for (int k = 0; k < 4; ++k) {
      row[i * 4 + k] = static_cast<std::uint8_t>(Div255(row[i * 4 + k] * keep) + add[k]);
    }
  }
}

// A whole number that fits the picture's coordinates comfortably (never NaN).
bool Whole(float v) {
  return std::fabs(v) < 1e6f && v == std::floor(v);
}

}  // namespace

bool FillOnPicture(float x, float y, float w, float h) {
  DisplayContext& display = Display();
  const DrawState& s = CurrentDrawState();
  if (!display.surface || CurrentSdlBlend() != SDL_BLENDMODE_BLEND) return false;
  if (!(s.iy == 0 && s.jx == 0 && s.ix > 0 && s.jy > 0)) return false;
  const SDL_FPoint a = TransformPoint(s, 0, 0, x, y);
  const SDL_FPoint b = TransformPoint(s, w, h, x, y);
  // Whole-pixel corners: the rectangle SDL would fill is then beyond doubt.
  if (!Whole(a.x) || !Whole(a.y) || !Whole(b.x) || !Whole(b.y)) return false;
  if (!(b.x > a.x && b.y > a.y) || (b.x - a.x) * (b.y - a.y) < kWorthIt) return false;
  SDL_Surface* picture = display.surface;
  const int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
  const int x1 = std::min(picture->w, static_cast<int>(b.x));
  const int y1 = std::min(picture->h, static_cast<int>(b.y));
  if (x1 <= x0 || y1 <= y0) return true;
  // Everything drawn before this rectangle goes into the picture first.
  FlushDrawing();
  SDL_RenderFlush(display.renderer);
  const SDL_Color colour = CurrentVertexColour();
  const std::uint32_t alpha = colour.a;
  // In memory a pixel of ARGB8888 is blue, green, red, alpha.
  const std::uint32_t add[4] = {Div255(colour.b * alpha), Div255(colour.g * alpha),
                                Div255(colour.r * alpha), alpha};
  if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
  for (int row = y0; row < y1; ++row) {
    auto* pixels = static_cast<std::uint8_t*>(picture->pixels) +
                   static_cast<std::size_t>(row) * picture->pitch +
                   static_cast<std::size_t>(x0) * 4;
    BlendRow(pixels, x1 - x0, 255 - alpha, add);
  }
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  return true;
}
