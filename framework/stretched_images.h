#pragma once
// Private to the drawing layer: images stretched to whole-pixel sizes the way SDL's
// software renderer stretches them, kept per image and size (see stretched_images.cpp).

#include "framework/image.h"

// The image stretched (bilinear) to width x height, made on first use; null when it cannot
// be made.
const StretchedCopy* StretchedImage(TImage& image, int width, int height);
