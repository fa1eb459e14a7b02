// The star background of the play field.
#pragma once

#include "image_canvas.h"

namespace assetgen {

// 512 x 1024; every pixel semi-transparent: a near-black ground whose alpha
// sets how fast old frames fade under it, and dim grey stars, none near the
// top or bottom rows so the image tiles vertically.
Image8 DrawStars();

}  // namespace assetgen
