#pragma once
// Checking screens made of white text in the built-in 8x16 font on black.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/strings.h"

// One line of text: its top-left corner in window pixels.
struct TextLine {
  String text;
  int x;
  int y;
};

using Picture = std::vector<std::uint32_t>;

// The picture that these lines alone make: cleared to black, then each line drawn in white.
// Leaves the picture that way.
Picture DrawnLines(const std::vector<TextLine>& lines);

// Every line's box (8 pixels a drawn character by 16) holds white pixels, and no pixel
// outside all the boxes is lit.
::testing::AssertionResult LitOnlyInside(const Picture& picture,
                                         const std::vector<TextLine>& lines);
