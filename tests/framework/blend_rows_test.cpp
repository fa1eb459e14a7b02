// The SSE2 and AVX2 row kernels of the software picture give the portable kernels' bytes:
// fills, modulated, plain and tinted-ahead images, on random pictures and images at every
// width from 1 to 35 (so every count of pixels left over after whole steps of four and of
// eight), at alphas from 0 to 255; and an image tinted ahead gives the modulated blend's
// bytes. (The portable kernels are held to SDL itself by FillShortcutsTest and
// ImageShortcutsTest, which run on whichever kernels the picture uses.)
#include "graphics/blend_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t next_random = 11;
std::uint8_t RandomByte() {
  next_random = next_random * 1664525u + 1013904223u;
  return static_cast<std::uint8_t>(next_random >> 24);
}

// Random bytes, with whole pixels of alpha 0 and 255 mixed in (both take their own way in
// SDL's plain blitter).
Bytes RandomPixels(int count) {
  Bytes b(static_cast<std::size_t>(count) * 4);
  for (std::uint8_t& v : b) v = RandomByte();
  for (int i = 0; i < count; ++i) {
    const int kind = RandomByte() % 4;
    if (kind == 0) b[i * 4 + 3] = 0;
    if (kind == 1) b[i * 4 + 3] = 255;
  }
  return b;
}

constexpr std::uint8_t kAlphas[] = {0, 1, 2, 10, 100, 128, 254, 255};

// `run` on a copy of the picture with the portable kernels and with `wide`; a few bytes of
// picture past the row's end must stay as they are.
template <class Run>
void ExpectSameBytes(const RowKernels& wide, const Bytes& picture, int count, Run run) {
  Bytes portable = picture, fast = picture;
  run(PortableRowKernels(), portable.data(), count);
  run(wide, fast.data(), count);
  EXPECT_EQ(portable, fast) << count << " pixels";
  for (std::size_t i = static_cast<std::size_t>(count) * 4; i < picture.size(); ++i)
    ASSERT_EQ(fast[i], picture[i]) << "byte " << i << " past a row of " << count;
}

void ExpectThePortableBytes(const RowKernels& wide) {
  for (int count = 1; count <= 35; ++count) {
    const Bytes picture = RandomPixels(count + 4);
    const Bytes image = RandomPixels(count);
    for (std::uint8_t alpha : kAlphas) {
      const SDL_Color colour{RandomByte(), RandomByte(), RandomByte(), alpha};
      ExpectSameBytes(wide, picture, count,
                      [&](const RowKernels& k, std::uint8_t* to, int n) { k.fill(colour, to, n); });
      ExpectSameBytes(wide, picture, count, [&](const RowKernels& k, std::uint8_t* to, int n) {
        k.modulated(image.data(), to, n, colour);
      });
      Bytes tinted(image.size());
      TintForPicture(image.data(), tinted.data(), count, colour);
      ExpectSameBytes(wide, picture, count, [&](const RowKernels& k, std::uint8_t* to, int n) {
        k.tinted(tinted.data(), to, n);
      });
      for (const RowKernels* k : {&PortableRowKernels(), &wide}) {
        Bytes modulated = picture, ahead = picture;
        k->modulated(image.data(), modulated.data(), count, colour);
        k->tinted(tinted.data(), ahead.data(), count);
        EXPECT_EQ(modulated, ahead) << "tinted ahead, " << count << " pixels";
      }
      const SDL_Color white{255, 255, 255, alpha};
      ExpectSameBytes(wide, picture, count, [&](const RowKernels& k, std::uint8_t* to, int n) {
        k.modulated(image.data(), to, n, white);
      });
    }
    ExpectSameBytes(wide, picture, count, [&](const RowKernels& k, std::uint8_t* to, int n) {
      k.plain(image.data(), to, n);
    });
  }
}

}  // namespace

TEST(BlendRowsTest, Sse2KernelsGiveThePortableBytes) {
  if (!Sse2RowKernels()) GTEST_SKIP() << "no SSE2 in this build";
  ExpectThePortableBytes(*Sse2RowKernels());
}

TEST(BlendRowsTest, Avx2KernelsGiveThePortableBytes) {
  if (!Avx2RowKernels()) GTEST_SKIP() << "no AVX2 in this build or on this processor";
  ExpectThePortableBytes(*Avx2RowKernels());
}
