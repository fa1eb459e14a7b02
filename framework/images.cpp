// Loaded images: decoding, handles and textures (drawing: image_drawing.cpp).

#include <vector>

#include "framework/decode_ahead.h"
#include "framework/drawing.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/sdl_context.h"

namespace {

// The flags an image gets when its caller passes -1; zero until SetDefaultImageFlags changes it,
// so such images stay unfiltered by default.
int default_image_flags = 0;

int EffectiveFlags(int flags) {
  return flags == -1 ? default_image_flags : flags;
}

// Takes the decoded pixels by move, so `decoded` is left without them. The box of pixels that are
// not fully transparent is worked out once here, so drawing can later leave out transparent
// margins without scanning the image again.
ImageRef ImageFromDecoded(DecodedImage&& decoded, int flags) {
  auto image = std::make_shared<TImage>();
  image->width = decoded.width;
  image->height = decoded.height;
  image->rgba = std::move(decoded.rgba);
  image->filtered = (EffectiveFlags(flags) & kImageFlagFiltered) != 0;
  image->box = NonTransparentBox(image->rgba.data(), image->width, image->height);
  return image;
}

}  // namespace

// An image may go while draws of it still wait in the batch: those go out first.
TImage::~TImage() {
  // Only a texture made for the current generation is destroyed; one from an earlier generation is
  // left alone. The batch is flushed before the destroy so that queued draws of this image still
  // find their texture.
  if (!texture || texture_generation != Display().generation) return;
  FlushDrawing();
  SDL_DestroyTexture(texture);
}

SDL_Texture* ImageTexture(TImage& image) {
  DisplayContext& display = Display();
  if (!display.renderer) return nullptr;
  // A texture from another generation is replaced by a new one, and the old pointer is not
  // destroyed here.
  if (image.texture && image.texture_generation == display.generation) return image.texture;
  image.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  // The generation is recorded even when creation fails; the texture is then null, so the next
  // call tries again.
  image.texture_generation = display.generation;
  if (!image.texture) return nullptr;
  // Rows are width * 4 bytes apart, matching the tightly packed RGBA bytes kept in `rgba`.
  SDL_UpdateTexture(image.texture, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture,
                          image.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return image.texture;
}

ImageRef LoadImageResource(const std::string& url, int flags) {
  ByteView bytes;
  std::vector<unsigned char> storage;
  if (!LoadContentBytes(url, bytes, storage)) return nullptr;
  DecodedImage decoded;
  bool ok = false;
  // When these bytes were already decoded ahead, both the pixels and the success flag come back
  // through `decoded` and `ok`; otherwise they are decoded here.
  if (!TakeImageDecodedAhead(bytes.data, bytes.size, ok, decoded)) {
    ok = DecodePng(bytes.data, bytes.size, decoded);
  }
  if (!ok) return nullptr;
  return ImageFromDecoded(std::move(decoded), flags);
}

ImageRef CreateImageFromPixels(int width, int height, const std::uint32_t* argb, int flags) {
  // A width or height of zero or less, or a null pointer, gives no image.
  if (width <= 0 || height <= 0 || !argb) return nullptr;
  DecodedImage decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  // Each ARGB word becomes four RGBA bytes; for example 0x80FF4020 becomes FF, 40, 20, 80.
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    const std::uint32_t p = argb[i];
    decoded.rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
    decoded.rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    decoded.rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    decoded.rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  return ImageFromDecoded(std::move(decoded), flags);
}

void SetDefaultImageFlags(int flags) {
  default_image_flags = flags;
}

// Drawing offsets by minus the handle, so a centred image sits on the point it is drawn at; a
// 33-wide image gets 16.5.
void CentreImageHandle(const ImageRef& image) {
  if (!image) return;
  image->handle_x = image->width * 0.5f;
  image->handle_y = image->height * 0.5f;
}

// A null image reads as zero here and in the getters below.
int GetImageWidth(const ImageRef& image) {
  return image ? image->width : 0;
}
int GetImageHeight(const ImageRef& image) {
  return image ? image->height : 0;
}
float ImageHandleX(const ImageRef& image) {
  return image ? image->handle_x : 0;
}
float ImageHandleY(const ImageRef& image) {
  return image ? image->handle_y : 0;
}
