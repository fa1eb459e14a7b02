// The row kernels eight pixels a step in AVX2, for the processors that have it (the
// build compiles this file alone for AVX2; PictureRowKernels asks the processor before
// taking them). They are the SSE2 kernels' code over 256-bit vectors, lane for lane.

#include "graphics/blend_rows.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "graphics/blend_rows_wide.h"

namespace {

struct Avx2 {
  using V = __m256i;
  static constexpr int kPixels = 8;
  static V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V Set16(short v) { return _mm256_set1_epi16(v); }
  static V Set32(int v) { return _mm256_set1_epi32(v); }
  static V Set64(long long v) { return _mm256_set1_epi64x(v); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mullo(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V Mulhi(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V CmpEq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V Srli16(V a, int n) { return _mm256_srli_epi16(a, n); }
  static V Slli32(V a, int n) { return _mm256_slli_epi32(a, n); }
  static V Srli32(V a, int n) { return _mm256_srli_epi32(a, n); }
  static V AlphaEverywhere(V a) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff);
  }
  static V UnpackLo(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V UnpackHi(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V PackUs(V a, V b) { return _mm256_packus_epi16(a, b); }
};

}  // namespace

const RowKernels* Avx2RowKernelsAsBuilt() {
  return &kWideKernels<Avx2>;
}

#else

const RowKernels* Avx2RowKernelsAsBuilt() {
  return nullptr;
}

#endif
