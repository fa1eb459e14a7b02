// Images: PNG decoding, loading and handles, textures, the box of pixels that show, the
// stretched copies of the software renderer, and drawing an image through the transform.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/files.h"
#include "framework/graphics.h"
#include "graphics/blend_rows.h"
#include "graphics/display_context.h"
#include "graphics/images.h"

// ---- PNG decoding ----
//
// Through libpng's reading API, reading straight from a byte range. libpng reports errors
// by longjmp back to the setjmp in ReadRows. Everything that must survive such a jump lives
// in a PngJob owned by the caller, so no local of the function holding the setjmp is
// changed between the setjmp and a jump.

namespace {

constexpr png_uint_32 kMaxSide = 16384;

struct PngJob {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::vector<png_bytep> rows;
  DecodedImage* out = nullptr;
};

// True when every chunk up to IEND lies within the data. libpng allocates (and clears) a
// chunk's buffer from its declared length before it reads the chunk, so a few bytes that
// declare a long chunk would otherwise cost an allocation of up to 2 GiB.
bool ChunksWithinData(const unsigned char* data, std::size_t size) {
  std::size_t at = 8;
  while (size - at >= 12) {
    const std::uint32_t length = static_cast<std::uint32_t>(data[at]) << 24 |
                                 static_cast<std::uint32_t>(data[at + 1]) << 16 |
                                 static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
    if (length > size - at - 12) return false;
    const bool last = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += 12 + static_cast<std::size_t>(length);
    if (last) return true;
  }
  return false;
}

void ReadFromJob(png_structp png, png_bytep dest, png_size_t length) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (length > job->size - job->position) png_error(png, "truncated");
  std::memcpy(dest, job->data + job->position, length);
  job->position += length;
}

void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Asks libpng for 8-bit RGBA whatever the stored colour type and bit depth.
void RequestRgba8(png_structp png, png_infop info) {
  const int colour_type = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colour_type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

bool SizeRows(png_structp png, png_infop info, PngJob& job) {
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
  if (png_get_rowbytes(png, info) != width * 4u) return false;
  job.out->width = static_cast<int>(width);
  job.out->height = static_cast<int>(height);
  job.out->rgba.assign(static_cast<std::size_t>(width) * height * 4u, 0);
  job.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    job.rows[y] = job.out->rgba.data() + static_cast<std::size_t>(y) * width * 4u;
  }
  return true;
}

bool ReadRows(png_structp png, png_infop info, PngJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, &job, ReadFromJob);
  png_read_info(png, info);
  RequestRgba8(png, info);
  if (!SizeRows(png, info, job)) return false;
  png_read_image(png, job.rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  if (!ChunksWithinData(data, size)) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  DecodedImage decoded;
  PngJob job;
  job.data = data;
  job.size = size;
  job.out = &decoded;
  const bool ok = ReadRows(png, info, job);
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) out = std::move(decoded);
  return ok;
}

// ---- Loaded images ----

namespace {

// The smallest box holding every pixel of `rgba` (w x h, four bytes a pixel) whose alpha
// is not 0; empty when there is none. Drawing leaves the rest of an image out.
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

int default_image_flags = 0;

int EffectiveFlags(int flags) {
  return flags == -1 ? default_image_flags : flags;
}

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
  if (!texture || texture_generation != Display().generation) return;
  FlushDrawing();
  SDL_DestroyTexture(texture);
}

namespace {

// The image's texture for the current renderer, made on demand; null without a renderer.
SDL_Texture* ImageTexture(TImage& image) {
  DisplayContext& display = Display();
  if (!display.renderer) return nullptr;
  if (image.texture && image.texture_generation == display.generation) return image.texture;
  image.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_RGBA32,
                                    SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  image.texture_generation = display.generation;
  if (!image.texture) return nullptr;
  SDL_UpdateTexture(image.texture, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture,
                          image.filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return image.texture;
}

}  // namespace

ImageRef LoadImageResource(const std::string& url, int flags) {
  ByteView bytes;
  std::vector<unsigned char> storage;
  if (!LoadContentBytes(url, bytes, storage)) return nullptr;
  DecodedImage decoded;
  if (!DecodePng(bytes.data, bytes.size, decoded)) return nullptr;
  return ImageFromDecoded(std::move(decoded), flags);
}

ImageRef CreateImageFromPixels(int width, int height, const std::uint32_t* argb, int flags) {
  if (width <= 0 || height <= 0 || !argb) return nullptr;
  DecodedImage decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.rgba.resize(static_cast<std::size_t>(width) * height * 4);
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

void CentreImageHandle(const ImageRef& image) {
  if (!image) return;
  image->handle_x = image->width * 0.5f;
  image->handle_y = image->height * 0.5f;
}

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

// ---- Stretched copies for the software renderer ----
//
// SDL's software renderer draws an image scaled to a whole-pixel size by stretching it
// (bilinear) into a scratch surface of that size, then blending the scratch surface in:
// the stretched pixels depend on the size alone, not on where the image lands. Keeping them
// per size saves the stretch on every draw, and their own box of pixels that are not fully
// transparent keeps the blend to what shows.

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

// The image stretched (bilinear) to width x height the way SDL's software renderer
// stretches it, made on first use and kept per size; null when it cannot be made.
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

}  // namespace

// ---- Drawing an image through the transform, leaving out what cannot show ----
//
// An image's pixels that are fully transparent change nothing they are blended over, so
// only what the box of its other pixels reaches needs drawing. On GL the quad shrinks to
// that box and one texel around it, with the texture coordinates of those texels, so that
// every pixel whose bilinear footprint reaches a visible texel is still drawn as before and
// the draw stays in the batch (see DrawBoxQuad). On SDL's software renderer an
// axis-aligned image goes out as the copy SDL itself would make of its quad, from the box
// alone, blended by the framework (see DrawAsSoftwareCopy). Either way the picture comes
// out as drawing the whole quad makes it.

namespace {

// Corner coordinates beyond this go the plain way (their whole-pixel rectangle would not
// fit an int).
constexpr float kFarAway = 1e7f;

bool AxisAligned(const DrawState& s) {
  return s.iy == 0 && s.jx == 0 && s.ix > 0 && s.jy > 0;
}

// The image tinted ahead for `colour` once it has been drawn with it twice running (the
// star field is drawn in one colour all game long); null until then, and for white.
const std::uint8_t* TintedPixels(TImage& image, SDL_Color colour) {
  const std::uint32_t key =
      colour.r | colour.g << 8 | colour.b << 16 | static_cast<std::uint32_t>(colour.a) << 24;
  if (key == 0xffffffffu) return nullptr;
  if (key != image.tint) {
    image.tint = key;
    image.tinted.clear();
    return nullptr;
  }
  if (image.tinted.empty()) {
    image.tinted.resize(image.rgba.size());
    TintForPicture(image.rgba.data(), image.tinted.data(), image.width * image.height, colour);
  }
  return image.tinted.data();
}

// SDL's software renderer turns an axis-aligned quad of one colour into a copy to the
// rectangle its top-left corner and its size, both as floats, truncate to; an image whose
// size differs from that rectangle's is stretched to it first (see StretchedImage).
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
  const std::uint8_t* tinted = pixels == &image.rgba ? TintedPixels(image, colour) : nullptr;
  if (tinted) return BlendImageOnPicture(tinted, width, from, to_x, to_y, colour, true);
  return BlendImageOnPicture(pixels->data(), width, from, to_x, to_y, colour);
}

// A turned or unevenly placed quad as SDL's two triangles, blended by the framework.
bool DrawTurnedOnPicture(const TImage& image, double left, double top, float x, float y) {
  SDL_Vertex corners[4];
  LocalQuadCorners(CurrentVertexColour(), left, top, left + image.width, top + image.height, 0, 0,
                   1, 1, x, y, corners);
  return BlendQuadOnPicture(image.rgba.data(), image.width, image.height, corners);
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
    if (AxisAligned(CurrentDrawState())) {
      if (DrawAsSoftwareCopy(*image, left, top, x, y)) return;
    } else if (DrawTurnedOnPicture(*image, left, top, x, y)) {
      return;
    }
  }
  DrawLocalQuad(texture, left, top, left + image->width, top + image->height, 0, 0, 1, 1, x, y);
}
