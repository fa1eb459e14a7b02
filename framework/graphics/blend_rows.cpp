// The row kernels of the software picture: the portable set, two pixels a step as eight
// 16-bit lanes, and the SSE2 set, four pixels a step as two such halves. GCC does not make
// the portable loops any wider by itself; the SSE2 set does by hand what they do, lane for
// lane, so both give the same bytes (BlendRowsTest holds them to each other).
//
// x / 255, truncated, is (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255 (the portable
// set) and (x * 0x8081) >> 23 for every 16-bit x (the SSE2 set), which keeps every step
// within 16 bits.

#include "graphics/blend_rows.h"

#include <cstring>

#include "graphics/blend_rows_wide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// ---- Portable: two pixels at a time, in whichever byte order they have in memory ----

using Lanes = std::uint16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

constexpr int kLanePixels = 2;
constexpr Lanes kIsAlpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

Lanes LoadLanes(const std::uint8_t* p) {
  LaneBytes bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

void StoreLanes(std::uint8_t* p, Lanes lanes) {
  const LaneBytes bytes = __builtin_convertvector(lanes, LaneBytes);
  std::memcpy(p, &bytes, sizeof bytes);
}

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

// The one blend of fills and modulated images: c + (255 - a) * v / 255.
void LayOver(const Premultiplied& source, std::uint8_t* to) {
  StoreLanes(to, source.colour + Div255((255 - source.alpha) * LoadLanes(to)));
}

void BlendTwo(const std::uint8_t* from, std::uint8_t* to, Lanes mod) {
  LayOver(Premultiply(from, mod), to);
}

// Two tinted pixels (see TintForPicture): their alpha is their own.
void BlendTwoTinted(const std::uint8_t* from, std::uint8_t* to, Lanes) {
  const Lanes colour = LoadLanes(from);
  LayOver({colour, __builtin_shufflevector(colour, colour, 3, 3, 3, 3, 7, 7, 7, 7)}, to);
}

void TintTwo(const std::uint8_t* from, std::uint8_t* to, Lanes mod) {
  StoreLanes(to, Premultiply(from, mod).colour);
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

template <void (*kBlend)(const std::uint8_t*, std::uint8_t*, Lanes)>
void PortableRow(const std::uint8_t* from, std::uint8_t* to, int count, Lanes mods) {
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) kBlend(from + i * 4, to + i * 4, mods);
  if (i == count) return;
  BlendRest<kLanePixels>(from + i * 4, to + i * 4, count - i,
                         [&](const std::uint8_t* f, std::uint8_t* t) { kBlend(f, t, mods); });
}

void PortableFill(SDL_Color c, std::uint8_t* to, int count) {
  // The colour as two opaque image pixels, modulated by the alpha.
  const std::uint8_t pixels[8] = {c.r, c.g, c.b, 255, c.r, c.g, c.b, 255};
  const Premultiplied colour = Premultiply(pixels, Lanes{255, 255, 255, c.a, 255, 255, 255, c.a});
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) LayOver(colour, to + i * 4);
  if (i == count) return;
  BlendRest<kLanePixels>(to + i * 4, to + i * 4, count - i,
                         [&](const std::uint8_t*, std::uint8_t* t) { LayOver(colour, t); });
}

void PortableModulated(const std::uint8_t* rgba, std::uint8_t* to, int count, SDL_Color mod) {
  PortableRow<BlendTwo>(rgba, to, count,
                        Lanes{mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a});
}

void PortablePlain(const std::uint8_t* rgba, std::uint8_t* to, int count) {
  PortableRow<BlendTwoPlain>(rgba, to, count, Lanes{});
}

void PortableTinted(const std::uint8_t* bgra, std::uint8_t* to, int count) {
  PortableRow<BlendTwoTinted>(bgra, to, count, Lanes{});
}

constexpr RowKernels kPortable = {PortableFill, PortableModulated, PortablePlain, PortableTinted};

#if defined(__SSE2__)

// ---- SSE2: four pixels a step ----

struct Sse2 {
  using V = __m128i;
  static constexpr int kPixels = 4;
  static V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V Zero() { return _mm_setzero_si128(); }
  static V Set16(short v) { return _mm_set1_epi16(v); }
  static V Set32(int v) { return _mm_set1_epi32(v); }
  static V Set64(long long v) { return _mm_set1_epi64x(v); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Add(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mullo(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V Mulhi(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V CmpEq(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V Srli16(V a, int n) { return _mm_srli_epi16(a, n); }
  static V Slli32(V a, int n) { return _mm_slli_epi32(a, n); }
  static V Srli32(V a, int n) { return _mm_srli_epi32(a, n); }
  static V AlphaEverywhere(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
  static V UnpackLo(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V UnpackHi(V a, V b) { return _mm_unpackhi_epi8(a, b); }
  static V PackUs(V a, V b) { return _mm_packus_epi16(a, b); }
};

#endif

bool wide = true;

}  // namespace

void TintForPicture(const std::uint8_t* rgba, std::uint8_t* out, int count, SDL_Color mod) {
  const Lanes mods = {mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a};
  int i = 0;
  for (; i + kLanePixels <= count; i += kLanePixels) TintTwo(rgba + i * 4, out + i * 4, mods);
  if (i < count) {
    std::uint8_t pair[8] = {}, tinted[8];
    std::memcpy(pair, rgba + i * 4, 4);
    TintTwo(pair, tinted, mods);
    std::memcpy(out + i * 4, tinted, 4);
  }
}

const RowKernels& PortableRowKernels() {
  return kPortable;
}

const RowKernels* Sse2RowKernels() {
#if defined(__SSE2__)
  return &kWideKernels<Sse2>;
#else
  return nullptr;
#endif
}

const RowKernels* Avx2RowKernels() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  if (has_avx2) return Avx2RowKernelsAsBuilt();
#endif
  return nullptr;
}

const RowKernels& PictureRowKernels() {
  static const RowKernels* widest = Avx2RowKernels() ? Avx2RowKernels() : Sse2RowKernels();
  return wide && widest ? *widest : kPortable;
}

void UseWideRowKernels(bool on) {
  wide = on;
}
