// The row kernels of the software picture: the portable set, two pixels a step as eight
// 16-bit lanes, and the SSE2 set, four pixels a step as two such halves. GCC does not make
// the portable loops any wider by itself; the SSE2 set does by hand what they do, lane for
// lane, so both give the same bytes (BlendRowsTest holds them to each other).
//
// x / 255, truncated, is (x + 1 + (x >> 8)) >> 8 for every x up to 255 * 255, which keeps
// every step within 16 bits.

#include "graphics/blend_rows.h"

#include <cstring>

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

// The last pixels of a row that has fewer left than a step takes, in scratch pixels of a
// whole step: every pixel is blended on its own, so the others change nothing.
template <int kStep, class BlendStep>
void BlendRest(const std::uint8_t* from, std::uint8_t* to, int count, BlendStep blend) {
  std::uint8_t source[kStep * 4] = {}, target[kStep * 4] = {};
  std::memcpy(source, from, count * 4);
  std::memcpy(target, to, count * 4);
  blend(source, target);
  std::memcpy(to, target, count * 4);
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

constexpr RowKernels kPortable = {PortableFill, PortableModulated, PortablePlain};

#if defined(__SSE2__)

// ---- SSE2: four pixels at a time, as two halves of eight 16-bit lanes ----

constexpr int kSsePixels = 4;

// x / 255, truncated (see the top).
__m128i Div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane in all four of its lanes.
__m128i AlphaEverywhere(__m128i lanes) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xff), 0xff);
}

__m128i AlphaLanes() {
  return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}

// Four RGBA pixels as BGRA, the picture's order: red and blue trade places.
__m128i LoadAsPictureOrder(const std::uint8_t* rgba) {
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba));
  const __m128i green_alpha = _mm_and_si128(p, _mm_set1_epi32(0xff00ff00u));
  const __m128i red_blue = _mm_and_si128(p, _mm_set1_epi32(0x00ff00ff));
  return _mm_or_si128(green_alpha,
                      _mm_or_si128(_mm_slli_epi32(red_blue, 16), _mm_srli_epi32(red_blue, 16)));
}

// c + (255 - a) * v / 255 on the half of the picture `picture`.
__m128i LayOverHalf(__m128i colour, __m128i alpha, __m128i picture) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(colour, Div255(_mm_mullo_epi16(rest, picture)));
}

// Half of the image's pixels (BGRA lanes), modulated by `mod` (BGRA lanes), over the half
// of the picture.
__m128i BlendModulatedHalf(__m128i image, __m128i mod, __m128i picture) {
  const __m128i tinted = Div255(_mm_mullo_epi16(image, mod));  // alpha lanes: the new alpha
  const __m128i alpha = AlphaEverywhere(tinted);
  const __m128i premultiplied = Div255(_mm_mullo_epi16(tinted, alpha));
  const __m128i colour = _mm_or_si128(_mm_andnot_si128(AlphaLanes(), premultiplied),
                                      _mm_and_si128(AlphaLanes(), alpha));
  return LayOverHalf(colour, alpha, picture);
}

// SDL's per-pixel alpha blitter on half of the pixels (see BlendTwoPlain).
__m128i BlendPlainHalf(__m128i source, __m128i picture) {
  const __m128i alpha = AlphaEverywhere(source);
  const __m128i image = _mm_or_si128(source, _mm_and_si128(AlphaLanes(), _mm_set1_epi16(255)));
  const __m128i down = _mm_cmpgt_epi16(picture, image);
  const __m128i rise = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(image, picture), alpha), 8);
  const __m128i fall = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(picture, image), alpha), _mm_set1_epi16(255)), 8);
  const __m128i blended = _mm_or_si128(_mm_andnot_si128(down, _mm_add_epi16(picture, rise)),
                                       _mm_and_si128(down, _mm_sub_epi16(picture, fall)));
  const __m128i opaque = _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255));
  return _mm_or_si128(_mm_and_si128(opaque, image), _mm_andnot_si128(opaque, blended));
}

// Four pixels of the picture through `blend_half`, which takes the image's half (BGRA
// lanes) and the picture's.
template <class BlendHalf>
void SseStep(const std::uint8_t* from, std::uint8_t* to, BlendHalf blend_half) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i image = LoadAsPictureOrder(from);
  const __m128i picture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  const __m128i low = blend_half(_mm_unpacklo_epi8(image, zero), _mm_unpacklo_epi8(picture, zero));
  const __m128i high = blend_half(_mm_unpackhi_epi8(image, zero), _mm_unpackhi_epi8(picture, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(low, high));
}

template <class BlendHalf>
void SseRow(const std::uint8_t* from, std::uint8_t* to, int count, BlendHalf blend_half) {
  int i = 0;
  for (; i + kSsePixels <= count; i += kSsePixels) SseStep(from + i * 4, to + i * 4, blend_half);
  if (i == count) return;
  BlendRest<kSsePixels>(from + i * 4, to + i * 4, count - i,
                        [&](const std::uint8_t* f, std::uint8_t* t) { SseStep(f, t, blend_half); });
}

void SseFill(SDL_Color c, std::uint8_t* to, int count) {
  const int a = c.a;
  const auto premultiplied = [a](int v) { return static_cast<short>(v * a / 255); };
  const __m128i colour = _mm_set_epi16(
      static_cast<short>(a), premultiplied(c.r), premultiplied(c.g), premultiplied(c.b),
      static_cast<short>(a), premultiplied(c.r), premultiplied(c.g), premultiplied(c.b));
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
  // (The picture stands in for an image it does not need.)
  SseRow(to, to, count,
         [&](__m128i, __m128i picture) { return LayOverHalf(colour, alpha, picture); });
}

void SseModulated(const std::uint8_t* rgba, std::uint8_t* to, int count, SDL_Color m) {
  const __m128i mod = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  SseRow(rgba, to, count,
         [&](__m128i image, __m128i picture) { return BlendModulatedHalf(image, mod, picture); });
}

void SsePlain(const std::uint8_t* rgba, std::uint8_t* to, int count) {
  SseRow(rgba, to, count, BlendPlainHalf);
}

constexpr RowKernels kSse2 = {SseFill, SseModulated, SsePlain};

#endif

bool wide = true;

}  // namespace

const RowKernels& PortableRowKernels() {
  return kPortable;
}

const RowKernels* Sse2RowKernels() {
#if defined(__SSE2__)
  return &kSse2;
#else
  return nullptr;
#endif
}

const RowKernels& PictureRowKernels() {
  const RowKernels* sse2 = Sse2RowKernels();
  return wide && sse2 ? *sse2 : kPortable;
}

void UseWideRowKernels(bool on) {
  wide = on;
}
