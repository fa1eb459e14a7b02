// Text in the built-in font, drawn from an atlas texture with nearest filtering so that
// scaled text stays blocky.

#include <vector>

#include "framework/drawing.h"
#include "framework/font.h"
#include "framework/graphics.h"
#include "framework/sdl_context.h"

namespace {

// Glyph i sits in column i % 16 and row i / 16, so glyph 17 is at column 1, row 1.
constexpr int kAtlasColumns = 16;
constexpr int kAtlasRows = kGlyphCount / kAtlasColumns;
constexpr int kAtlasWidth = kAtlasColumns * kGlyphWidth;
constexpr int kAtlasHeight = kAtlasRows * kGlyphHeight;

// The atlas is tied to the display generation. A new software renderer bumps the generation and
// takes the old textures with it, so the atlas must then be rebuilt.
SDL_Texture* atlas = nullptr;
unsigned atlas_generation = 0;

// Set pixels opaque white, the rest clear white, so tinting and filtering keep the edges.
std::vector<Uint32> AtlasPixels() {
  std::vector<Uint32> pixels(kAtlasWidth * kAtlasHeight, 0x00ffffffu);
  for (int i = 0; i < kGlyphCount; ++i) {
    const int left = (i % kAtlasColumns) * kGlyphWidth;
    const int top = (i / kAtlasColumns) * kGlyphHeight;
    for (int row = 0; row < kGlyphHeight; ++row) {
      const std::uint8_t bits = GlyphRow(kFirstGlyphCode + i, row);
      for (int x = 0; x < kGlyphWidth; ++x) {
        // Bit 0x80 is column 0, 0x40 is column 1, and so on, so the set bits of a row become
        // opaque pixels from the left.
        if (bits & (0x80 >> x)) pixels[(top + row) * kAtlasWidth + left + x] = 0xffffffffu;
      }
    }
  }
  return pixels;
}

SDL_Texture* Atlas() {
  DisplayContext& display = Display();
  if (atlas && atlas_generation == display.generation) return atlas;
  atlas = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                            kAtlasWidth, kAtlasHeight);
  atlas_generation = display.generation;
  // A failed creation leaves atlas null, so the next call tries again.
  if (!atlas) return nullptr;
  const std::vector<Uint32> pixels = AtlasPixels();
  SDL_UpdateTexture(atlas, nullptr, pixels.data(), kAtlasWidth * 4);
  SDL_SetTextureScaleMode(atlas, SDL_ScaleModeNearest);
  return atlas;
}

}  // namespace

void DrawTextAt(const String& text, float x, float y) {
  // Nothing is drawn without a renderer or when headless drawing is off.
  if (!DrawingToPixels()) return;
  SDL_Texture* texture = Atlas();
  if (!texture) return;
  const DrawState& state = CurrentDrawState();
  double pen_x = x, pen_y = y;
  for (unsigned char code : text) {
    // Codes without a glyph are skipped and do not move the pen, matching TextPixelWidth.
    if (!HasGlyph(code)) continue;
    const int index = code - kFirstGlyphCode;
    // A space moves the pen without drawing a quad.
    if (code != ' ') {
      // Texture coordinates are fractions of the atlas size, giving the glyph's cell.
      const float u0 = static_cast<float>((index % kAtlasColumns) * kGlyphWidth) / kAtlasWidth;
      const float v0 = static_cast<float>((index / kAtlasColumns) * kGlyphHeight) / kAtlasHeight;
      const float u1 = u0 + static_cast<float>(kGlyphWidth) / kAtlasWidth;
      const float v1 = v0 + static_cast<float>(kGlyphHeight) / kAtlasHeight;
      DrawLocalQuad(texture, 0, 0, kGlyphWidth, kGlyphHeight, u0, v0, u1, v1, pen_x, pen_y);
    }
    // The pen advances by the glyph width through the draw state's factors on both axes, so it
    // follows the current transform rather than moving along x alone.
    pen_x += kGlyphWidth * state.ix;
    pen_y += kGlyphWidth * state.jx;
  }
}

// Only the count of drawable codes matters. The width is unscaled and ignores the current draw
// scale.
int TextPixelWidth(const String& text) {
  int width = 0;
  for (unsigned char code : text) {
    if (HasGlyph(code)) width += kGlyphWidth;
  }
  return width;
}
