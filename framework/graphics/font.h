#pragma once
// Private to the graphics facility: the built-in 8x16 bitmap font, one glyph for each code
// 32..127, one bit a pixel.

#include <cstdint>

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFirstGlyphCode = 32;
constexpr int kGlyphCount = 96;

inline bool HasGlyph(int code) {
  return code >= kFirstGlyphCode && code < kFirstGlyphCode + kGlyphCount;
}

// Row `row` (0 at the top) of the glyph for `code`: bit 7 is the leftmost pixel. Codes
// without a glyph give 0.
std::uint8_t GlyphRow(int code, int row);
