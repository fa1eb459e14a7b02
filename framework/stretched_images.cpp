// Stretched copies of images for the software renderer.
//
// SDL's software renderer draws an image scaled to a whole-pixel size by stretching it
// (bilinear) into a scratch surface of that size, then blending the scratch surface in:
// the stretched pixels depend on the size alone, not on where the image lands. Keeping them
// per size saves the stretch on every draw, and their own box of pixels that are not fully
// transparent keeps the blend to what shows.
#include "framework/stretched_images.h"

#include <SDL.h>

#include <utility>

namespace {

// Sizes kept per image: a glow drawn at scale 5 lands on two or three whole sizes.
constexpr std::size_t kKeptSizes = 6;

bool MakeCopy(const TImage& image, StretchedCopy& copy) {
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, copy.width, copy.height, 32, SDL_PIXELFORMAT_RGBA32);
  const bool ok = source && target && target->pitch == copy.width * 4 &&
                  SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
  if (ok) {
    const auto* pixels = static_cast<const std::uint8_t*>(target->pixels);
    copy.rgba.assign(pixels, pixels + static_cast<std::size_t>(copy.width) * copy.height * 4);
    copy.box = NonTransparentBox(copy.rgba.data(), copy.width, copy.height);
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
  return ok;
}

}  // namespace

const StretchedCopy* StretchedImage(TImage& image, int width, int height) {
  for (const StretchedCopy& copy : image.stretched) {
    if (copy.width == width && copy.height == height) return &copy;
  }
  if (image.stretched.size() >= kKeptSizes) image.stretched.clear();
  StretchedCopy copy;
  copy.width = width;
  copy.height = height;
  if (!MakeCopy(image, copy)) return nullptr;
  image.stretched.push_back(std::move(copy));
  return &image.stretched.back();
}
