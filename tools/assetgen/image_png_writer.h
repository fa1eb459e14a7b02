// Writes an Image8 as an 8-bit RGBA PNG (colour type 6, not interlaced) with
// no ancillary chunks, so the same pixels always give the same bytes.
#pragma once

#include <string>

#include "image_canvas.h"

namespace assetgen {

// Returns false (after printing why) when the file cannot be written.
bool WritePng(const std::string& path, const Image8& image);

}  // namespace assetgen
