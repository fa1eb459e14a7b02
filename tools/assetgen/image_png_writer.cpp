/*
 * Writes an Image8 to a file through libpng, pointing libpng's row table straight at the image's
 * rows. libpng reports errors by longjmp back to the setjmp test. That branch destroys the
 * structs, closes the file and returns false.
 */
#include "image_png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace assetgen {

bool WritePng(const std::string& path, const Image8& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    // Built before setjmp so that no object with a destructor is live across it.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // libpng's row type is non-const, so const is cast away for these row pointers.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "%s: libpng failed\n", path.c_str());
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Maximum zlib compression, which changes the file size but not the decoded pixels.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A failing fclose can mean buffered bytes never reached the file, so it is reported as
    // failure.
    return std::fclose(file) == 0;
}

}  // namespace assetgen
