/*
 * Encodes a PngSpec into PNG bytes in memory. EncodePng points one row pointer at each row of the
 * spec's packed data and gives libpng a write callback that appends to a local vector. Write then
 * sets the header, the optional palette and the transparency, and writes the whole image. Any
 * libpng error jumps back into Write and aborts the process.
 */
#include "tests/framework/png_writer.h"

#include <csetjmp>
#include <cstdlib>

namespace {

// libpng calls this for each piece of encoded output; the io pointer is the vector that EncodePng
// registered.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void Flush(png_structp) {}

void Write(png_structp png, png_infop info, const PngSpec& spec, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) std::abort();  // a broken spec is a broken test
  png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.colour_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) {
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  }
  if (!spec.palette_alpha.empty()) {
    png_set_tRNS(png, info, spec.palette_alpha.data(), static_cast<int>(spec.palette_alpha.size()),
                 nullptr);
  }
  if (spec.has_key_colour) {
    // png_set_tRNS takes a non-const pointer, so the spec's key is copied first.
    png_color_16 key = spec.key_colour;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
}

}  // namespace

std::vector<unsigned char> EncodePng(const PngSpec& spec) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, Flush);
  // Each row is an equal share of the packed data; for example, 4 by 2 RGBA at 8 bits is 32 bytes,
  // so 16 per row.
  const std::size_t row_bytes = spec.data.size() / spec.height;
  std::vector<png_bytep> rows(spec.height);
  for (int y = 0; y < spec.height; ++y) {
    // libpng's row type is non-const. Row y starts y * row_bytes into the data.
    rows[y] = const_cast<png_bytep>(spec.data.data()) + y * row_bytes;
  }
  Write(png, info, spec, rows);
  png_destroy_write_struct(&png, &info);
  return out;
}
