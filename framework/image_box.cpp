// The box of an image's pixels that are not fully transparent.
#include "framework/image.h"

PixelBox NonTransparentBox(const std::uint8_t* rgba, int w, int h) {
  PixelBox box{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      if (x < box.x0) box.x0 = x;
      if (x >= box.x1) box.x1 = x + 1;
      if (y < box.y0) box.y0 = y;
      box.y1 = y + 1;
    }
  }
  return box.Empty() ? PixelBox{} : box;
}
