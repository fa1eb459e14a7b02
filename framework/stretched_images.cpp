// Stretched copies of images for the software renderer.
//
// SDL's software renderer draws an image scaled to a whole-pixel size by stretching it
// (bilinear) into a scratch surface of that size, then blending the scratch surface in:
// the stretched pixels depend on the size alone, not on where the image lands. Keeping them
// per size saves the stretch on every draw, and their own box of pixels that are not fully
// transparent keeps the blend to what shows.
#include "framework/stretched_images.h"

#include "framework/sdl_context.h"

namespace {

// Sizes kept per image: a glow drawn at scale 5 lands on two or three whole sizes.
constexpr std::size_t kKeptSizes = 6;

void Forget(TImage& image) {
  for (StretchedCopy& copy : image.stretched) {
    if (copy.generation == Display().generation) SDL_DestroyTexture(copy.texture);
  }
  image.stretched.clear();
}

bool MakeCopy(TImage& image, StretchedCopy& copy) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, copy.width, copy.height, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = source && target && target->pitch == copy.width * 4 &&
            SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
  if (ok) {
    copy.box = NonTransparentBox(static_cast<const std::uint8_t*>(target->pixels), copy.width,
                                 copy.height);
    copy.texture = SDL_CreateTexture(Display().renderer, SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
    ok = copy.texture &&
         SDL_UpdateTexture(copy.texture, nullptr, target->pixels, target->pitch) == 0;
    if (!ok && copy.texture) SDL_DestroyTexture(copy.texture);
    const auto* pixels = static_cast<const std::uint8_t*>(target->pixels);
    if (ok)
      copy.rgba.assign(pixels, pixels + static_cast<std::size_t>(copy.width) * copy.height * 4);
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
  return ok;
}

}  // namespace

const StretchedCopy* StretchedImage(TImage& image, int width, int height) {
  const unsigned generation = Display().generation;
  for (const StretchedCopy& copy : image.stretched) {
    if (copy.width == width && copy.height == height && copy.generation == generation) {
      return &copy;
    }
  }
  if (image.stretched.size() >= kKeptSizes ||
      (!image.stretched.empty() && image.stretched.front().generation != generation)) {
    Forget(image);
  }
  StretchedCopy copy;
  copy.width = width;
  copy.height = height;
  copy.generation = generation;
  if (!MakeCopy(image, copy)) return nullptr;
  image.stretched.push_back(copy);
  return &image.stretched.back();
}

void ForgetStretchedImages(TImage& image) {
  Forget(image);
}
