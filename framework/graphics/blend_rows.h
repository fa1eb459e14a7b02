#pragma once
// Private to the graphics facility: rows of pixels blended into the software picture
// (ARGB8888 bytes: blue, green, red, alpha) with the arithmetic of SDL's software renderer
// (see software_picture.cpp), in sets of kernels that give the same bytes: a portable one,
// two pixels a step in GCC's vector types; one of four pixels a step in SSE2, the baseline
// of every x86-64; one of eight in AVX2, for the processors that have it.

#include <SDL.h>

#include <cstdint>

struct RowKernels {
  // `count` pixels of the picture under the colour (r, g, b) at alpha a, as SDL fills a
  // rectangle: each channel c becomes c * a / 255, then each channel v of the picture
  // (alpha included, with c = a) becomes v * (255 - a) / 255 + c.
  void (*fill)(SDL_Color colour, std::uint8_t* to, int count);
  // `count` pixels of RGBA bytes over the picture, modulated by `mod`, as SDL's generic
  // blitter blends them.
  void (*modulated)(const std::uint8_t* rgba, std::uint8_t* to, int count, SDL_Color mod);
  // The same unmodulated, as SDL's per-pixel alpha blitter blends them.
  void (*plain)(const std::uint8_t* rgba, std::uint8_t* to, int count);
  // `count` pixels of an image tinted ahead by TintForPicture over the picture: the second
  // half of `modulated`, with the same bytes.
  void (*tinted)(const std::uint8_t* bgra, std::uint8_t* to, int count);
};

// The first half of the modulated blend, for an image drawn again and again with one
// modulation (the star field): `count` RGBA pixels modulated by `mod` and premultiplied by
// their new alpha, as BGRA bytes with that alpha.
void TintForPicture(const std::uint8_t* rgba, std::uint8_t* out, int count, SDL_Color mod);

const RowKernels& PortableRowKernels();
// Null where the build has no SSE2 (other processors than x86).
const RowKernels* Sse2RowKernels();
// Null where the build or the processor has no AVX2.
const RowKernels* Avx2RowKernels();
// The AVX2 kernels whatever the processor (null where the build has none): only for a
// processor that has AVX2 (blend_rows_avx2.cpp).
const RowKernels* Avx2RowKernelsAsBuilt();

// The kernels the picture is drawn with: the widest the processor has, unless a test has
// turned them off (UseWideRowKernels(false)) to compare them with the portable ones.
const RowKernels& PictureRowKernels();
void UseWideRowKernels(bool on);
