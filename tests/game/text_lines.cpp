/*
 * Helpers that draw lines of white text on a cleared black picture and check a captured picture
 * against the boxes those lines should fill. DrawnLines renders a reference picture to compare
 * against. LitOnlyInside walks every pixel of a 1024 by 768 picture and fails on a lit pixel
 * outside every box or on a box with no pure white pixel. Box widths come from DrawnWidth.
 */
#include "tests/game/text_lines.h"

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/testing.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Characters outside the font draw nothing and take no room.
int DrawnWidth(const String& text) {
  int width = 0;
  // Reading each byte as unsigned char keeps bytes from 128 up outside the range, so "\xE9XY" is
  // 16 pixels wide.
  for (unsigned char c : text) width += (c >= 32 && c <= 127) ? 8 : 0;
  return width;
}

bool Inside(const TextLine& line, int x, int y) {
  // Boxes are half-open and 16 pixels tall. A line with no drawable character has width 0, so its
  // box holds no pixel.
  return x >= line.x && x < line.x + DrawnWidth(line.text) && y >= line.y && y < line.y + 16;
}

}  // namespace

Picture DrawnLines(const std::vector<TextLine>& lines) {
  Cls();
  SetColor(255, 255, 255);
  for (const TextLine& line : lines) {
    DrawTextAt(line.text, static_cast<float>(line.x), static_cast<float>(line.y));
  }
  return ReadPicture();
}

::testing::AssertionResult LitOnlyInside(const Picture& picture,
                                         const std::vector<TextLine>& lines) {
  // The pixel index below assumes a full 1024 by 768 picture, so any other size fails before
  // indexing.
  if (picture.size() != static_cast<std::size_t>(kWidth * kHeight)) {
    return ::testing::AssertionFailure() << "picture of " << picture.size() << " pixels";
  }
  std::vector<int> white(lines.size(), 0);
  for (int y = 0; y < kHeight; y++) {
    for (int x = 0; x < kWidth; x++) {
      const std::uint32_t pixel = picture[static_cast<std::size_t>(y) * kWidth + x];
      // A lit pixel that is not pure white passes inside a box but counts toward no box, and a
      // pixel inside overlapping boxes counts for each of them.
      if (pixel == kBlack) continue;
      bool inside = false;
      for (std::size_t i = 0; i < lines.size(); i++) {
        if (!Inside(lines[i], x, y)) continue;
        inside = true;
        if (pixel == kWhite) white[i]++;
      }
      if (!inside) {
        return ::testing::AssertionFailure() << "lit pixel " << std::hex << pixel << std::dec
                                             << " at (" << x << ", " << y << ") outside every text";
      }
    }
  }
  for (std::size_t i = 0; i < lines.size(); i++) {
    // A text that drew nothing fails here, and so does any line whose box is empty.
    if (white[i] == 0) {
      return ::testing::AssertionFailure() << "no white pixel in the box of \"" << lines[i].text
                                           << "\" at (" << lines[i].x << ", " << lines[i].y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}
