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
// blitter, which divides by 256 instead (see BlendTwoPlain). The star field, the glows, the
// enemies and the hit sprites go this way every frame.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/display.h"

namespace {

// Two pixels at a time as eight 16-bit lanes, one lane a channel, in whichever byte order
// the pixels have in memory.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

constexpr int kLanePixels = 2;
constexpr Lanes kIsAlpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

// Smaller rectangles are left to SDL.
constexpr double kWorthIt = 4096;

Lanes LoadLanes(const std::uint8_t* p) {
  LaneBytes bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

void StoreLanes(std::uint8_t* p, Lanes lanes) {
  const LaneBytes bytes = __builtin_convertvector(lanes, LaneBytes);
  std::memcpy(p, &bytes, sizeof bytes);
}

// x / 255, truncated, for every x up to 255 * 255.
Lanes Div255(Lanes x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// Two source pixels ready to lay over the picture: the colour premultiplied by the alpha,
// in the picture's byte order (blue, green, red, alpha), and the alpha in every lane.
struct Premultiplied {
  Lanes colour;
  Lanes alpha;
};

// Two pixels of RGBA bytes, modulated by `mod` (RGBA lanes).
Premultiplied Premultiply(const std::uint8_t* from, Lanes mod) {
  const Lanes tinted = Div255(LoadLanes(from) * mod);  // alpha lanes: the new alpha
  const Lanes alpha = __builtin_shufflevector(tinted, tinted, 3, 3, 3, 3, 7, 7, 7, 7);
  const Lanes premultiplied = (Div255(tinted * alpha) & ~kIsAlpha) | (alpha & kIsAlpha);
  return {__builtin_shufflevector(premultiplied, premultiplied, 2, 1, 0, 3, 6, 5, 4, 7), alpha};
}

// The one blend of the two paths: c + (255 - a) * v / 255 on two pixels of the picture.
void LayOver(const Premultiplied& source, std::uint8_t* to) {
  StoreLanes(to, source.colour + Div255((255 - source.alpha) * LoadLanes(to)));
}

// Two pixels of RGBA bytes over two of ARGB8888 bytes, modulated.
void BlendTwo(const std::uint8_t* from, std::uint8_t* to, Lanes mod) {
  LayOver(Premultiply(from, mod), to);
}

// Unmodulated, SDL's per-pixel alpha blitter copies an opaque pixel as it is and moves each
// channel v of the picture towards the image's c (255 for the alpha) by (c - v) * a / 256,
// rounded down.
void BlendTwoPlain(const std::uint8_t* from, std::uint8_t* to, Lanes) {
  const Lanes source = LoadLanes(from);
  const Lanes image =
      (__builtin_shufflevector(source, source, 2, 1, 0, 3, 6, 5, 4, 7) & ~kIsAlpha) |
      (kIsAlpha & 255);
  const Lanes alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7);
  const Lanes picture = LoadLanes(to);
  const Lanes up = reinterpret_cast<Lanes>(image >= picture);
  const Lanes rise = ((image - picture) * alpha) >> 8;
  const Lanes fall = ((picture - image) * alpha + 255) >> 8;
  const Lanes blended = (up & (picture + rise)) | (~up & (picture - fall));
  const Lanes opaque = reinterpret_cast<Lanes>(alpha == 255);  // copied as they are
  StoreLanes(to, (opaque & image) | (~opaque & blended));
}

// The last pixel of an odd row, beside a copy of itself.
template <class BlendPair>
void BlendLastPixel(const std::uint8_t* from, std::uint8_t* to, BlendPair blend) {
  std::uint8_t source[8], target[8];
  std::memcpy(source, from, 4);
  std::memcpy(source + 4, from, 4);
  std::memcpy(target, to, 4);
  std::memcpy(target + 4, to, 4);
  blend(source, target);
  std::memcpy(to, target, 4);
}

// One row: `count` pixels of RGBA bytes over ARGB8888 bytes, two at a time.
template <void (*kBlend)(const std::uint8_t*, std::uint8_t*, Lanes)>
void BlendRow(const std::uint8_t* from, std::uint8_t* to, int count, Lanes mods) {
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) kBlend(from + i * 4, to + i * 4, mods);
  if (i == count) return;
  BlendLastPixel(from + i * 4, to + i * 4,
                 [&](const std::uint8_t* f, std::uint8_t* t) { kBlend(f, t, mods); });
}

// One row of `count` pixels under one colour.
void FillRow(const Premultiplied& colour, std::uint8_t* to, int count) {
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) LayOver(colour, to + i * 4);
  if (i == count) return;
  BlendLastPixel(to + i * 4, to + i * 4,
                 [&](const std::uint8_t*, std::uint8_t* t) { LayOver(colour, t); });
}

// The picture's pixel (x, y) as bytes.
std::uint8_t* PictureAt(SDL_Surface* picture, int x, int y) {
  return static_cast<std::uint8_t*>(picture->pixels) +
         static_cast<std::size_t>(y) * picture->pitch + static_cast<std::size_t>(x) * 4;
}

// Everything drawn before goes into the picture first; then its pixels are ours.
void TakePicture(SDL_Surface* picture) {
  FlushDrawing();
  SDL_RenderFlush(Display().renderer);
  if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
}

void GiveBackPicture(SDL_Surface* picture) {
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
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
  // The colour as two opaque image pixels, modulated by the alpha.
  const SDL_Color c = CurrentVertexColour();
  const std::uint8_t pixels[8] = {c.r, c.g, c.b, 255, c.r, c.g, c.b, 255};
  const Premultiplied colour = Premultiply(pixels, Lanes{255, 255, 255, c.a, 255, 255, 255, c.a});
  TakePicture(picture);
  for (int row = y0; row < y1; ++row) FillRow(colour, PictureAt(picture, x0, row), x1 - x0);
  GiveBackPicture(picture);
  return true;
}

bool BlendImageOnPicture(const std::uint8_t* rgba, int width, SDL_Rect from, int to_x, int to_y,
                         SDL_Color mod) {
  SDL_Surface* picture = Display().surface;
  if (!picture) return false;
  // The part that lands inside the picture.
  const int left = std::max(0, -to_x), top = std::max(0, -to_y);
  const int right = std::min(from.w, picture->w - to_x);
  const int bottom = std::min(from.h, picture->h - to_y);
  if (right <= left || bottom <= top) return true;
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const Lanes mods = {mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a};
  TakePicture(picture);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* source =
        rgba + (static_cast<std::size_t>(from.y + row) * width + from.x + left) * 4;
    std::uint8_t* target = PictureAt(picture, to_x + left, to_y + row);
    if (plain) {
      BlendRow<BlendTwoPlain>(source, target, right - left, mods);
    } else {
      BlendRow<BlendTwo>(source, target, right - left, mods);
    }
  }
  GiveBackPicture(picture);
  return true;
}
