#pragma once
// Private to the graphics facility: decoding PNG bytes into straight-alpha 8-bit RGBA
// pixels, the image record the drawing layer keeps for each loaded picture, and its
// stretched copies.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Texture;

// A rectangle of pixels: columns x0..x1 - 1, rows y0..y1 - 1 (empty when x1 <= x0).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The image stretched to another whole size, as the software renderer stretches it.
struct StretchedCopy {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // RGBA, for the framework's own blending
  PixelBox box;                    // its pixels that are not fully transparent
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  // Row by row, four bytes a pixel: red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
};

// False for anything that is not a whole, valid PNG (out is then left empty).
bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& out);

struct TImage {
  TImage() = default;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;
  ~TImage();

  int width = 0;
  int height = 0;
  float handle_x = 0;
  float handle_y = 0;
  bool filtered = false;
  std::vector<std::uint8_t> rgba;
  // The pixels not fully transparent: drawing leaves the rest of the image out.
  PixelBox box;
  // Made on first draw for the current renderer; see DisplayContext::generation.
  SDL_Texture* texture = nullptr;
  unsigned texture_generation = 0;
  // Software renderer only: the sizes the image was last drawn stretched to.
  std::vector<StretchedCopy> stretched;
  // Software renderer only: the modulation (RGBA, red in the low byte) of its last draw at
  // its own size, and once it has been drawn so twice running, the image tinted ahead for
  // it (see TintForPicture in blend_rows.h).
  std::uint32_t tint = 0xffffffffu;
  std::vector<std::uint8_t> tinted;
};
