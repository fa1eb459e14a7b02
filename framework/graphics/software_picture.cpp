// The framework's own blending on the software renderer's picture: large translucent
// rectangles and images, blended straight into the picture's pixels with the very
// arithmetic SDL's software renderer uses, in a fraction of its time.
//
// Rectangles: SDL turns an axis-aligned quad of one colour into a filled rectangle and
// blends it pixel by pixel: with a = the alpha, each channel c of the colour first becomes
// c * a / 255, then each channel v of the picture (alpha included, with c = a) becomes
// v * (255 - a) / 255 + c, every division truncating. The play screen fades whole panels
// and the whole window this way every frame.
//
// Images: SDL copies an image (RGBA bytes) into the picture (ARGB8888) with colour or alpha
// modulation through its generic blitter, which works a channel at a time: the image's
// alpha a becomes a * ma / 255 and each colour channel c becomes c * mc / 255, then
// c * a / 255; each channel v of the picture (alpha included, with c = a) becomes
// c + (255 - a) * v / 255, every division truncating. That is the rectangle's arithmetic,
// with the colour a pixel of the image. Without modulation it takes its per-pixel alpha
// blitter, which divides by 256 instead (see blend_rows.cpp). The star field, the glows, the
// enemies and the hit sprites go this way every frame.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/blend_rows.h"
#include "graphics/display_context.h"

namespace {

// Smaller rectangles are left to SDL.
constexpr double kWorthIt = 4096;

// The picture's pixel (x, y) as bytes.
std::uint8_t* PictureAt(SDL_Surface* picture, int x, int y) {
  return static_cast<std::uint8_t*>(picture->pixels) +
         static_cast<std::size_t>(y) * picture->pitch + static_cast<std::size_t>(x) * 4;
}

// A whole number that fits the picture's coordinates comfortably (never NaN).
bool Whole(float v) {
  return std::fabs(v) < 1e6f && v == std::floor(v);
}

}  // namespace

void TakeSoftwarePicture() {
  FlushDrawing();
  SDL_RenderFlush(Display().renderer);
  SDL_Surface* picture = Display().surface;
  if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
}

void GiveBackSoftwarePicture() {
  SDL_Surface* picture = Display().surface;
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
}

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
  const SDL_Color colour = CurrentVertexColour();
  const RowKernels& kernels = PictureRowKernels();
  TakeSoftwarePicture();
  for (int row = y0; row < y1; ++row) kernels.fill(colour, PictureAt(picture, x0, row), x1 - x0);
  GiveBackSoftwarePicture();
  return true;
}

bool BlendImageOnPicture(const std::uint8_t* rgba, int width, SDL_Rect from, int to_x, int to_y,
                         SDL_Color mod, bool tinted) {
  SDL_Surface* picture = Display().surface;
  if (!picture) return false;
  // The part that lands inside the picture.
  const int left = std::max(0, -to_x), top = std::max(0, -to_y);
  const int right = std::min(from.w, picture->w - to_x);
  const int bottom = std::min(from.h, picture->h - to_y);
  if (right <= left || bottom <= top) return true;
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const RowKernels& kernels = PictureRowKernels();
  TakeSoftwarePicture();
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* source =
        rgba + (static_cast<std::size_t>(from.y + row) * width + from.x + left) * 4;
    std::uint8_t* target = PictureAt(picture, to_x + left, to_y + row);
    if (tinted) {
      kernels.tinted(source, target, right - left);
    } else if (plain) {
      kernels.plain(source, target, right - left);
    } else {
      kernels.modulated(source, target, right - left, mod);
    }
  }
  GiveBackSoftwarePicture();
  return true;
}
