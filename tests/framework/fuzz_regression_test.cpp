// Inputs that the fuzzers in fuzz/ found, kept as fixtures beside the cases around them.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/images.h"
#include "png_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Found by fuzz_png: 74 bytes whose second chunk (tEXt) declares 0x4000000A bytes. libpng
// allocates and clears a buffer of the declared size before it reads a chunk: unless the
// loader refuses such a chunk first, this file costs a gigabyte and many seconds.
const Bytes kHugeTextChunk = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf9,
    0x3c, 0x0f, 0xcd, 0x40, 0x00, 0x00, 0x0a, 0x74, 0x45, 0x58, 0x74, 0x01, 0x6e, 0x74, 0x00,
    0x68, 0x69, 0xa2, 0xa2, 0x58, 0x66, 0x00, 0x00, 0x00, 0x05, 0x49, 0x44, 0x41, 0x54, 0x43,
    0x6f, 0x6d, 0x49, 0x44, 0x41, 0x60, 0x10, 0x66, 0xd3, 0x5d, 0x00, 0x26, 0x00, 0x14};

Bytes SmallPng() {
  PngSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return EncodePng(spec);
}

// A text chunk put right after the header chunk (whose end is byte 33), declaring
// `length` bytes of which only the keyword is there; its CRC is left out.
Bytes WithTextChunkAfterHeader(const Bytes& png, unsigned length) {
  Bytes out(png.begin(), png.begin() + 33);
  const unsigned char header[] = {static_cast<unsigned char>(length >> 24),
                                  static_cast<unsigned char>(length >> 16),
                                  static_cast<unsigned char>(length >> 8),
                                  static_cast<unsigned char>(length),
                                  't',
                                  'E',
                                  'X',
                                  't'};
  out.insert(out.end(), std::begin(header), std::end(header));
  for (char c : {'C', 'o', 'm', 'm', 'e', 'n', 't', '\0'}) out.push_back(c);
  out.insert(out.end(), png.begin() + 33, png.end());
  return out;
}

TEST(PngFuzzRegressionTest, ChunksDeclaredLongerThanTheFileAreRefusedAndWholeFilesStillDecode) {
  const Bytes good = SmallPng();
  // What a text chunk after the header could hold: its keyword and the rest of the file,
  // less its own CRC.
  const unsigned room = static_cast<unsigned>(8 + good.size() - 33 - 4);
  Bytes trailing = good;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  struct Case {
    const char* what;
    Bytes bytes;
    bool decodes;
  };
  const Case cases[] = {
      {"the fuzzer's file", kHugeTextChunk, false},
      {"a text chunk of 2^31 - 1 bytes in a small file",
       WithTextChunkAfterHeader(good, 0x7fffffffu), false},
      {"a text chunk whose CRC would end one byte past the end of the file",
       WithTextChunkAfterHeader(good, room + 1), false},
      {"the end chunk one byte short", Bytes(good.begin(), good.end() - 1), false},
      {"no end chunk", Bytes(good.begin(), good.end() - 12), false},
      {"a whole file", good, true},
      {"bytes after the end chunk", trailing, true},
  };
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(DecodePng(c.bytes.data(), c.bytes.size(), image), c.decodes) << c.what;
    if (c.decodes) {
      EXPECT_EQ(image.width, 2) << c.what;
      EXPECT_EQ(image.rgba.size(), 16u) << c.what;
    }
  }
}

}  // namespace
