// PNG decoding through libpng's reading API, reading straight from a byte range.
//
// libpng reports errors by longjmp back to the setjmp in ReadRows. Everything that must
// survive such a jump lives in a PngJob owned by the caller, so no local of the function
// holding the setjmp is changed between the setjmp and a jump.

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "framework/image.h"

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
