#pragma once
// PNG files made in memory with libpng's writer, in any colour type and bit depth, for
// the decoder's tests.

#include <png.h>

#include <cstdint>
#include <vector>

struct PngSpec {
  int width = 1;
  int height = 1;
  int colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
  int bit_depth = 8;
  bool interlaced = false;
  // Rows packed as the format stores them (16-bit samples big-endian), height rows.
  std::vector<std::uint8_t> data;
  std::vector<png_color> palette;
  std::vector<png_byte> palette_alpha;  // tRNS for a palette
  bool has_key_colour = false;          // tRNS for grey or RGB
  png_color_16 key_colour{};
};

std::vector<unsigned char> EncodePng(const PngSpec& spec);
