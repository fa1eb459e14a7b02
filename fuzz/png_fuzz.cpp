// LoadImageResource on arbitrary bytes: it either refuses them or gives an image whose
// pixels fill its size, and the image can be centred and measured.

#include <cstdint>
#include <cstdlib>

#include "framework/graphics.h"
#include "framework/graphics/images.h"
#include "fuzz/embedded_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ImageRef image = LoadImageResource(EmbedInput(data, size), -1);
  DecodedImage direct;
  const bool decoded = DecodePng(data, size, direct);
  if (decoded != static_cast<bool>(image)) std::abort();
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0) std::abort();
  if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
    std::abort();
  if (image->rgba != direct.rgba) std::abort();
  CentreImageHandle(image);
  if (GetImageWidth(image) != image->width || ImageHandleX(image) != image->width * 0.5f)
    std::abort();
  return 0;
}
