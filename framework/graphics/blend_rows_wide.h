#pragma once
// Private to the row kernels: the wide kernels written once over the operations of a
// vector unit, for blend_rows.cpp (SSE2, four pixels a step) and blend_rows_avx2.cpp
// (AVX2, eight). A unit `W` gives the vector type W::V of 16 bytes a 128-bit lane, and
// W::kPixels; its operations work within each 128-bit lane, so that unpacking a lane's
// bytes to 16-bit lanes and packing them back keeps every pixel in its place.
//
// x / 255, truncated, is (x * 0x8081) >> 23 for every 16-bit x: the high half of the
// product, then a shift.

#include <cstdint>
#include <cstring>

#include "graphics/blend_rows.h"

namespace {

// `count` (fewer than kStep, at most 8) pixels in pieces of fixed sizes, which the
// compiler copies in place instead of calling memcpy.
template <int kStep>
void CopyFewPixels(std::uint8_t* to, const std::uint8_t* from, int count) {
  static_assert(kStep <= 8);
  int at = 0;
  if constexpr (kStep > 4) {
    if (count & 4) std::memcpy(to, from, 16), at = 16;
  }
  if constexpr (kStep > 2) {
    if (count & 2) std::memcpy(to + at, from + at, 8), at += 8;
  }
  if (count & 1) std::memcpy(to + at, from + at, 4);
}

// The last pixels of a row that has fewer left than a step takes, in scratch pixels of a
// whole step: every pixel is blended on its own, so the others change nothing.
template <int kStep, class BlendStep>
void BlendRest(const std::uint8_t* from, std::uint8_t* to, int count, BlendStep blend) {
  std::uint8_t source[kStep * 4] = {}, target[kStep * 4] = {};
  CopyFewPixels<kStep>(source, from, count);
  CopyFewPixels<kStep>(target, to, count);
  blend(source, target);
  CopyFewPixels<kStep>(to, target, count);
}

template <class W>
typename W::V Div255(typename W::V x) {
  return W::Srli16(W::Mulhi(x, W::Set16(static_cast<short>(0x8081))), 7);
}

// The alpha lanes of 16-bit pixels: the fourth of each four.
template <class W>
typename W::V AlphaLanes() {
  return W::Set64(static_cast<long long>(0xffff000000000000ull));
}

// RGBA pixels as BGRA, the picture's order: red and blue trade places.
template <class W>
typename W::V LoadAsPictureOrder(const std::uint8_t* rgba) {
  const typename W::V p = W::Load(rgba);
  const typename W::V green_alpha = W::And(p, W::Set32(static_cast<int>(0xff00ff00u)));
  const typename W::V red_blue = W::And(p, W::Set32(0x00ff00ff));
  return W::Or(green_alpha, W::Or(W::Slli32(red_blue, 16), W::Srli32(red_blue, 16)));
}

// c + (255 - a) * v / 255 on 16-bit pixels of the picture.
template <class W>
typename W::V LayOverLanes(typename W::V colour, typename W::V alpha, typename W::V picture) {
  const typename W::V rest = W::Sub(W::Set16(255), alpha);
  return W::Add(colour, Div255<W>(W::Mullo(rest, picture)));
}

// The image's 16-bit pixels (BGRA), modulated by `mod` (BGRA), over the picture's.
template <class W>
typename W::V ModulatedLanes(typename W::V image, typename W::V mod, typename W::V picture) {
  const typename W::V tinted = Div255<W>(W::Mullo(image, mod));  // alpha lanes: the new alpha
  const typename W::V alpha = W::AlphaEverywhere(tinted);
  const typename W::V premultiplied = Div255<W>(W::Mullo(tinted, alpha));
  const typename W::V colour =
      W::Or(W::AndNot(AlphaLanes<W>(), premultiplied), W::And(AlphaLanes<W>(), alpha));
  return LayOverLanes<W>(colour, alpha, picture);
}

// SDL's per-pixel alpha blitter (see BlendTwoPlain in blend_rows.cpp). Moving v towards c
// by (c - v) * a / 256 rounded down, up or down, is (c * a + v * (256 - a)) / 256, which
// stays within 16 bits; an opaque pixel's copy is the same with a = 256.
template <class W>
typename W::V PlainLanes(typename W::V source, typename W::V picture) {
  const typename W::V alpha = W::AlphaEverywhere(source);
  const typename W::V weight = W::Sub(alpha, W::CmpEq(alpha, W::Set16(255)));
  const typename W::V image = W::Or(source, W::And(AlphaLanes<W>(), W::Set16(255)));
  const typename W::V rest = W::Sub(W::Set16(256), weight);
  return W::Srli16(W::Add(W::Mullo(image, weight), W::Mullo(picture, rest)), 8);
}

// One step of pixels through `blend`, which takes the image's 16-bit pixels (BGRA) and the
// picture's, half of them at a time.
template <class W, class Blend>
[[gnu::always_inline]] inline void WideStep(const std::uint8_t* from, std::uint8_t* to,
                                            Blend blend) {
  const typename W::V zero = W::Zero();
  const typename W::V image = LoadAsPictureOrder<W>(from);
  const typename W::V picture = W::Load(to);
  const typename W::V low = blend(W::UnpackLo(image, zero), W::UnpackLo(picture, zero));
  const typename W::V high = blend(W::UnpackHi(image, zero), W::UnpackHi(picture, zero));
  W::Store(to, W::PackUs(low, high));
}

template <class W, class Blend>
void WideRow(const std::uint8_t* from, std::uint8_t* to, int count, Blend blend) {
  int i = 0;
  for (; i + W::kPixels <= count; i += W::kPixels) WideStep<W>(from + i * 4, to + i * 4, blend);
  if (i == count) return;
  BlendRest<W::kPixels>(from + i * 4, to + i * 4, count - i,
                        [&](const std::uint8_t* f, std::uint8_t* t) { WideStep<W>(f, t, blend); });
}

// Four 16-bit lanes (blue, green, red, alpha) repeated over the vector.
template <class W>
typename W::V PixelLanes(int b, int g, int r, int a) {
  const std::uint64_t lanes = static_cast<std::uint64_t>(b) | static_cast<std::uint64_t>(g) << 16 |
                              static_cast<std::uint64_t>(r) << 32 |
                              static_cast<std::uint64_t>(a) << 48;
  return W::Set64(static_cast<long long>(lanes));
}

template <class W>
void WideFill(SDL_Color c, std::uint8_t* to, int count) {
  const int a = c.a;
  const typename W::V colour = PixelLanes<W>(c.b * a / 255, c.g * a / 255, c.r * a / 255, a);
  const typename W::V alpha = W::Set16(static_cast<short>(a));
  // (The picture stands in for an image it does not need.)
  WideRow<W>(to, to, count, [&](typename W::V, typename W::V picture) {
    return LayOverLanes<W>(colour, alpha, picture);
  });
}

template <class W>
void WideModulated(const std::uint8_t* rgba, std::uint8_t* to, int count, SDL_Color m) {
  const typename W::V mod = PixelLanes<W>(m.b, m.g, m.r, m.a);
  WideRow<W>(rgba, to, count, [&](typename W::V image, typename W::V picture) {
    return ModulatedLanes<W>(image, mod, picture);
  });
}

template <class W>
void WidePlain(const std::uint8_t* rgba, std::uint8_t* to, int count) {
  WideRow<W>(rgba, to, count, [](typename W::V image, typename W::V picture) {
    return PlainLanes<W>(image, picture);
  });
}

// Tinted pixels are already in the picture's order: loaded as they are.
template <class W>
void WideTinted(const std::uint8_t* bgra, std::uint8_t* to, int count) {
  const typename W::V zero = W::Zero();
  const auto step = [zero](const std::uint8_t* from, std::uint8_t* at) {
    const typename W::V image = W::Load(from);
    const typename W::V picture = W::Load(at);
    const auto blend = [](typename W::V colour, typename W::V under) {
      return LayOverLanes<W>(colour, W::AlphaEverywhere(colour), under);
    };
    const typename W::V low = blend(W::UnpackLo(image, zero), W::UnpackLo(picture, zero));
    const typename W::V high = blend(W::UnpackHi(image, zero), W::UnpackHi(picture, zero));
    W::Store(at, W::PackUs(low, high));
  };
  int i = 0;
  for (; i + W::kPixels <= count; i += W::kPixels) step(bgra + i * 4, to + i * 4);
  if (i < count) BlendRest<W::kPixels>(bgra + i * 4, to + i * 4, count - i, step);
}

template <class W>
constexpr RowKernels kWideKernels = {WideFill<W>, WideModulated<W>, WidePlain<W>, WideTinted<W>};

}  // namespace
