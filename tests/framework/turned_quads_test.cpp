// Turned and scaled images that the framework draws on the software picture itself give
// the very pixels SDL's SDL_RenderGeometry gives for their two triangles: at angles all
// round the circle (those near the quarter turns and the eighths included), at scales
// from a third to five, evenly and not, at alphas from faint to opaque, tinted and not,
// over a noisy picture and across every edge and corner of the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

TestNoise noise{3};
std::uint32_t Random() {
  return noise.Next();
}

// Random colours and alphas, a clear border on two sides and clear pixels within.
Pixels Texture(int w, int h) {
  Pixels p(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = Random();
      const std::uint32_t alpha = x == 0 || y == h - 1 || r % 7 == 0 ? 0 : (r % 3 ? 255 : r >> 16);
      p[y * w + x] = (alpha << 24) | (Random() & 0xffffff);
    }
  }
  return p;
}

struct Place {
  float x, y;
};

struct TurnedCase {
  const char* what;
  double scale_x, scale_y;
  int r, g, b;
  double alpha;
};

constexpr double kAngles[] = {0.5,   1,     7.3, 30,    44.9, 45.1, 60,  89.99, 90.01, 123.4,
                              179.9, 180.2, 200, 269.5, 271,  315,  333, 359.5, -12};

// The window's corners and edges, just inside and just outside, and its middle.
constexpr Place kPlaces[] = {{0, 0},     {1023, 767}, {1024, 0},         {-3.5f, 400},
                             {512, -2},  {1030, 770}, {512.5f, 384.25f}, {300.75f, 767.5f},
                             {-20, -20}, {1010, 10},  {12.3f, 700.9f}};

Pixels Draw(const TurnedCase& c, const ImageRef& backdrop, const std::vector<ImageRef>& images,
            bool shortcuts) {
  StartOnBackdrop(backdrop, shortcuts);
  SetColor(c.r, c.g, c.b);
  SetAlpha(c.alpha);
  SetDrawScale(c.scale_x, c.scale_y);
  int n = 0;
  for (double angle : kAngles) {
    for (const Place& place : kPlaces) {
      SetDrawRotation(angle + n * 0.01);
      DrawImageAt(images[n++ % images.size()], place.x, place.y);
    }
  }
  return FinishPicture();
}

}  // namespace

TEST(TurnedQuadsTest, GiveSdlsTrianglesPixels) {
  OpenHeadlessDisplay();
  ASSERT_TRUE(Display().software);
  SetBlend(kBlendAlpha);
  const ImageRef backdrop = NoisyBackdrop(noise);
  std::vector<ImageRef> images;
  for (const auto& [w, h] :
       {std::pair{32, 8}, std::pair{7, 13}, std::pair{40, 40}, std::pair{1, 5}, std::pair{64, 3}}) {
    const Pixels texture = Texture(w, h);
    images.push_back(CreateImageFromPixels(w, h, texture.data(), kImageFlagFiltered));
    CentreImageHandle(images.back());
  }
  images.push_back(CreateImageFromPixels(9, 9, Texture(9, 9).data(), 0));  // handle at a corner
  const TurnedCase cases[] = {
      {"unscaled, white, opaque", 1, 1, 255, 255, 255, 1},
      {"unscaled, faint", 1, 1, 255, 255, 255, 0.042},
      {"scale 2.3, half", 2.3, 2.3, 255, 255, 255, 0.5},
      {"scale 0.4, tinted", 0.4, 0.4, 200, 120, 40, 0.8},
      {"scale 5, tinted, faint", 5, 5, 90, 255, 10, 0.1},
      {"stretched unevenly", 1.7, 0.6, 255, 255, 255, 0.99},
      {"a third", 0.33, 0.33, 255, 255, 255, 1},
      {"flipped", -1.5, 1.2, 30, 60, 90, 0.6},
      {"invisible", 1.8, 1.8, 255, 255, 255, 0},
  };
  for (const TurnedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels sdl = Draw(c, backdrop, images, false);
    const Pixels own = Draw(c, backdrop, images, true);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < sdl.size(); ++i) {
      if (sdl[i] != own[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at (" << first % 1024 << ", " << first / 1024 << ")";
  }
}
