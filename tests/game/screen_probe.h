#pragma once
// Picture helpers for the play-screen tests: pixels as colours, home-made images swapped
// in for content images, and a probe that shows what drawing state a step left behind.

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/testing.h"

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb RgbOf(std::uint32_t p) {
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}
inline Rgb PixelAt(int x, int y) {
  return RgbOf(PicturePixel(x, y));
}
// Blending may round either way on the way to the 8-bit picture.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 1) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
// White drawn at alpha a over black, as the picture holds it.
inline int WhiteOverBlack(double alpha) {
  return static_cast<int>(alpha * 255);
}

// The state every play frame begins with, over a black picture.
inline void FreshPicture() {
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetDrawScale(1, 1);
  SetDrawRotation(0);
  Cls();
}

inline void FillPicture(int r, int g, int b) {
  SetColor(r, g, b);
  SetAlpha(1);
  DrawRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

// A filtered image of one colour (0xAARRGGBB), its handle centred unless asked otherwise.
inline ImageRef SolidImage(int width, int height, std::uint32_t argb, bool centred = true) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, argb);
  ImageRef image = CreateImageFromPixels(width, height, pixels.data(), -1);
  if (centred) CentreImageHandle(image);
  return image;
}

// Puts a test image in place of a content image for the lifetime of the swap.
class ImageSwap {
 public:
  ImageSwap(ImageRef& slot, ImageRef image) : slot_(slot), saved_(slot) { slot_ = image; }
  ~ImageSwap() { slot_ = saved_; }
  ImageSwap(const ImageSwap&) = delete;
  ImageSwap& operator=(const ImageSwap&) = delete;

 private:
  ImageRef& slot_;
  ImageRef saved_;
};

// What the current drawing state makes of a 10 by 10 rectangle at (300, 300) on a black
// picture: the colour inside (colour times alpha), and whether it came out unscaled and
// unturned. The picture is cleared first; the drawing state is left as it was.
struct Probe {
  Rgb inside;
  bool square = false;
};
inline Probe ProbeDrawingState() {
  Cls();
  DrawRect(300, 300, 10, 10);
  Probe probe;
  probe.inside = PixelAt(305, 305);
  const Rgb black{};
  bool corners = true;
  for (auto [x, y] : {std::pair{301, 301}, {308, 301}, {301, 308}, {308, 308}}) {
    corners = corners && PixelAt(x, y) == probe.inside;
  }
  bool outside = true;
  for (auto [x, y] : {std::pair{298, 305}, {312, 305}, {305, 298}, {305, 312}}) {
    outside = outside && PixelAt(x, y) == black;
  }
  probe.square = corners && outside;
  Cls();
  return probe;
}
