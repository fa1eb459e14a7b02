#pragma once
// Decoding PNG bytes into straight-alpha 8-bit RGBA pixels, and the image record that the
// drawing layer keeps for each loaded picture.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Texture;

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
  // Made on first draw for the current renderer; see DisplayContext::generation.
  SDL_Texture* texture = nullptr;
  unsigned texture_generation = 0;
};

// The image's texture for the current renderer, made on demand; null without a renderer.
SDL_Texture* ImageTexture(TImage& image);
