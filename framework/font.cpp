#include "framework/font.h"

// Provisional glyphs: an outlined box for every code but the space.
std::uint8_t GlyphRow(int code, int row) {
  if (!HasGlyph(code) || code == 32 || row < 3 || row > 13) return 0;
  if (row == 3 || row == 13) return 0x7e;
  return 0x42;
}
