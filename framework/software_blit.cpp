// Images on the software renderer, blended straight into the picture.
//
// SDL's software renderer copies an image (RGBA bytes) into the picture (ARGB8888) with
// colour or alpha modulation through its generic blitter, which works a channel at a time:
// the image's alpha a becomes a * ma / 255 and each colour channel c becomes c * mc / 255,
// then c * a / 255; each channel v of the picture (alpha included, with c = a) becomes
// c + (255 - a) * v / 255, every division truncating. Without modulation it takes its
// per-pixel alpha blitter, which divides by 256 instead (see BlendTwoPlain). The star field, the
// glows, the enemies and the hit sprites go this way every frame; the same arithmetic done
// here gives the same values in a fraction of the time.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/drawing.h"
#include "framework/pixel_lanes.h"
#include "framework/sdl_context.h"

namespace {

// Two pixels of RGBA bytes over two of ARGB8888 bytes (blue, green, red, alpha).
void BlendTwo(const std::uint8_t* from, std::uint8_t* to, Lanes mod) {
  const Lanes tinted = Div255(LoadLanes(from) * mod);  // alpha lanes: the image's new alpha
  const Lanes alpha = __builtin_shufflevector(tinted, tinted, 3, 3, 3, 3, 7, 7, 7, 7);
  const Lanes is_alpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  const Lanes premultiplied = (Div255(tinted * alpha) & ~is_alpha) | (alpha & is_alpha);
  const Lanes in_picture_order =
      __builtin_shufflevector(premultiplied, premultiplied, 2, 1, 0, 3, 6, 5, 4, 7);
  StoreLanes(to, in_picture_order + Div255((255 - alpha) * LoadLanes(to)));
}

// Unmodulated, SDL's per-pixel alpha blitter copies an opaque pixel as it is and moves each
// channel v of the picture towards the image's c (255 for the alpha) by (c - v) * a / 256,
// rounded down.
void BlendTwoPlain(const std::uint8_t* from, std::uint8_t* to, Lanes) {
  const Lanes source = LoadLanes(from);
  const Lanes is_alpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  const Lanes image =
      (__builtin_shufflevector(source, source, 2, 1, 0, 3, 6, 5, 4, 7) & ~is_alpha) |
      (is_alpha & 255);
  const Lanes alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
  const Lanes picture = LoadLanes(to);
  const Lanes up = reinterpret_cast<Lanes>(image >= picture);
  const Lanes rise = ((image - picture) * alpha) >> 8;
  const Lanes fall = ((picture - image) * alpha + 255) >> 8;
  const Lanes blended = (up & (picture + rise)) | (~up & (picture - fall));
  const Lanes opaque = reinterpret_cast<Lanes>(alpha == 255);  // copied as they are
  StoreLanes(to, (opaque & image) | (~opaque & blended));
}

// One row: `count` pixels of RGBA bytes over ARGB8888 bytes, two at a time.
template <void (*kBlend)(const std::uint8_t*, std::uint8_t*, Lanes)>
void BlendRow(const std::uint8_t* from, std::uint8_t* to, int count, Lanes mods) {
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) kBlend(from + i * 4, to + i * 4, mods);
  if (i == count) return;
  // The last pixel of an odd row, beside a copy of itself.
  std::uint8_t source[8], target[8];
  std::memcpy(source, from + i * 4, 4);
  std::memcpy(source + 4, from + i * 4, 4);
  std::memcpy(target, to + i * 4, 4);
  std::memcpy(target + 4, to + i * 4, 4);
  kBlend(source, target, mods);
  std::memcpy(to + i * 4, target, 4);
}

}  // namespace

bool BlendImageOnPicture(const std::uint8_t* rgba, int width, SDL_Rect from, int to_x, int to_y,
                         SDL_Color mod) {
  DisplayContext& display = Display();
  SDL_Surface* picture = display.surface;
  if (!picture) return false;
  // The part that lands inside the picture.
  const int left = std::max(0, -to_x), top = std::max(0, -to_y);
  const int right = std::min(from.w, picture->w - to_x);
  const int bottom = std::min(from.h, picture->h - to_y);
  if (right <= left || bottom <= top) return true;
  FlushDrawing();
  SDL_RenderFlush(display.renderer);
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const Lanes mods = {mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a};
  if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* source =
        rgba + (static_cast<std::size_t>(from.y + row) * width + from.x + left) * 4;
    std::uint8_t* target = static_cast<std::uint8_t*>(picture->pixels) +
                           static_cast<std::size_t>(to_y + row) * picture->pitch +
                           static_cast<std::size_t>(to_x + left) * 4;
    if (plain) {
      BlendRow<BlendTwoPlain>(source, target, right - left, mods);
    } else {
      BlendRow<BlendTwo>(source, target, right - left, mods);
    }
  }
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  return true;
}
