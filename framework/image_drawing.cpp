// Drawing an image through the transform, leaving out what cannot show.
//
// An image's pixels that are fully transparent change nothing they are blended over, so
// only what the box of its other pixels reaches needs drawing. On GL the quad shrinks to
// that box and one texel around it, with the texture coordinates of those texels, so that
// every pixel whose bilinear footprint reaches a visible texel is still drawn as before and
// the draw stays in the batch (see DrawBoxQuad). On SDL's software renderer an
// axis-aligned image goes out as the copy SDL itself would make of its quad, from the box
// alone, blended by the framework (see DrawAsSoftwareCopy). Either way the
// picture comes out as drawing the whole quad makes it.
#include <algorithm>
#include <cmath>

#include "framework/drawing.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/sdl_context.h"
#include "framework/stretched_images.h"

namespace {

// Corner coordinates beyond this go the plain way (their whole-pixel rectangle would not
// fit an int).
constexpr float kFarAway = 1e7f;

bool AxisAligned(const DrawState& s) {
  return s.iy == 0 && s.jx == 0 && s.ix > 0 && s.jy > 0;
}

// SDL's software renderer turns an axis-aligned quad of one colour into a copy to the
// rectangle its top-left corner and its size, both as floats, truncate to; an image whose
// size differs from that rectangle's is stretched to it first (see stretched_images.cpp).
// The same copy made here takes only the box of pixels that are not fully transparent, of
// a stretched copy kept for that size when there is one.
bool DrawAsSoftwareCopy(TImage& image, double left, double top, float x, float y) {
  const DrawState& s = CurrentDrawState();
  const SDL_FPoint a = TransformPoint(s, left, top, x, y);
  const SDL_FPoint b = TransformPoint(s, left + image.width, top + image.height, x, y);
  if (!(std::fabs(a.x) < kFarAway && std::fabs(a.y) < kFarAway && std::fabs(b.x) < kFarAway &&
        std::fabs(b.y) < kFarAway)) {
    return false;
  }
  const float w = b.x - a.x, h = b.y - a.y;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  if (width <= 0 || height <= 0) return true;  // SDL draws nothing either
  const std::vector<std::uint8_t>* pixels = &image.rgba;
  PixelBox box = image.box;
  if (width != image.width || height != image.height) {
    // Nearest-neighbour stretching differs between SDL's own paths: left to SDL.
    if (!image.filtered) return false;
    const StretchedCopy* copy = StretchedImage(image, width, height);
    if (!copy) return false;
    pixels = &copy->rgba;
    box = copy->box;
  }
  if (box.Empty()) return true;
  const SDL_Color colour = CurrentVertexColour();
  const SDL_Rect from{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  const int to_x = static_cast<int>(a.x) + box.x0, to_y = static_cast<int>(a.y) + box.y0;
  return BlendImageOnPicture(pixels->data(), width, from, to_x, to_y, colour);
}

// GL: the box and a texel around it (within the image), mapped as in the whole quad.
void DrawBoxQuad(const TImage& image, SDL_Texture* texture, double left, double top, float x,
                 float y) {
  if (image.box.Empty()) return;
  const int x0 = std::max(image.box.x0 - 1, 0), y0 = std::max(image.box.y0 - 1, 0);
  const int x1 = std::min(image.box.x1 + 1, image.width);
  const int y1 = std::min(image.box.y1 + 1, image.height);
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  DrawLocalQuad(texture, left + x0, top + y0, left + x1, top + y1, x0 / w, y0 / h, x1 / w, y1 / h,
                x, y);
}

}  // namespace

void DrawImageAt(const ImageRef& image, float x, float y, int) {
  if (!image || !DrawingToPixels()) return;
  SDL_Texture* texture = ImageTexture(*image);
  if (!texture) return;
  const double left = -image->handle_x, top = -image->handle_y;
  // Only blending leaves what lies under a transparent pixel as it was.
  if (DrawingShortcuts() && CurrentSdlBlend() == SDL_BLENDMODE_BLEND) {
    if (!Display().software) return DrawBoxQuad(*image, texture, left, top, x, y);
    if (AxisAligned(CurrentDrawState()) && DrawAsSoftwareCopy(*image, left, top, x, y)) {
      return;
    }
  }
  DrawLocalQuad(texture, left, top, left + image->width, top + image->height, 0, 0, 1, 1, x, y);
}
