// Images drawn by the box of their visible pixels (and, on the software renderer, as the
// copy SDL itself makes of an axis-aligned quad, blended by the framework) give the very
// pixels of their whole quads: filtered and not, scaled and rotated, tinted and
// translucent, over the window's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/gl_child.h"
#include "tests/framework/headless_display.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

TestNoise noise{7};
std::uint32_t Random() {
  return noise.Next();
}

// A soft disc fading out well inside its square, as the game's glow does.
Pixels Glow(int size) {
  Pixels p(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size * 0.35);
      const int alpha = d >= 1 ? 0 : static_cast<int>(255 * (1 - d) * (1 - d));
      p[y * size + x] = (static_cast<std::uint32_t>(alpha) << 24) | 0xfff0c8u;
    }
  }
  return p;
}

// Opaque and translucent patches of colour with clear pixels around and between them.
Pixels Ship(int w, int h) {
  Pixels p(static_cast<std::size_t>(w) * h, 0);
  for (int y = 3; y < h - 2; ++y) {
    for (int x = 2 + y % 3; x < w - 4; ++x) {
      if (x == w / 2) continue;  // a clear column through the middle
      const std::uint32_t alpha = (x + y) % 5 == 0 ? 90 : 255;
      p[y * w + x] = (alpha << 24) | (Random() & 0xffffff);
    }
  }
  return p;
}

Pixels Opaque(int size) {
  Pixels p(static_cast<std::size_t>(size) * size);
  for (std::uint32_t& v : p) v = 0xff000000u | (Random() & 0xffffff);
  return p;
}

struct Look {
  int r, g, b;
  double alpha;
};

struct ShortcutCase {
  const char* what;
  ImageRef image;
  double sx, sy;
  Look look;
};

// A noisy backdrop, then the image at 60 places and at three turns (0, 30, 0 degrees), all
// over the window and past its edges.
Pixels Draw(const ShortcutCase& c, const ImageRef& backdrop, bool shortcuts) {
  noise.state = 99;
  StartOnBackdrop(backdrop, shortcuts);
  SetColor(c.look.r, c.look.g, c.look.b);
  SetAlpha(c.look.alpha);
  SetDrawScale(c.sx, c.sy);
  for (int i = 0; i < 60; ++i) {
    SetDrawRotation(i % 3 == 1 ? 30 : 0);
    const float x = -80 + (Random() % 118400) / 100.0f;
    const float y = -80 + (Random() % 92800) / 100.0f;
    DrawImageAt(c.image, x, y);
  }
  return FinishPicture();
}

// The most any of red, green and blue differ between two pixels.
int Apart(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                   std::abs(BlueOf(a) - BlueOf(b))});
}

// Pixels more than `tolerance` apart in any channel count as different.
void ExpectBoxDrawingGivesTheWholeQuadsPixels(int tolerance) {
  SetBlend(kBlendAlpha);
  SetDefaultImageFlags(kImageFlagFiltered);
  const ImageRef backdrop = NoisyBackdrop(noise);
  const Pixels glow = Glow(40), ship = Ship(31, 22), opaque = Opaque(16);
  const ImageRef glow_image = CreateImageFromPixels(40, 40, glow.data());
  const ImageRef ship_image = CreateImageFromPixels(31, 22, ship.data());
  const ImageRef opaque_image = CreateImageFromPixels(16, 16, opaque.data());
  const ImageRef blocky_ship = CreateImageFromPixels(31, 22, ship.data(), 0);
  for (const ImageRef& image : {glow_image, ship_image, opaque_image, blocky_ship}) {
    CentreImageHandle(image);
  }
  const Look white{255, 255, 255, 1}, tinted{200, 120, 40, 0.5}, faint{255, 255, 255, 0.042};
  const ShortcutCase cases[] = {
      {"glow at scale 5", glow_image, 5, 5, white},
      {"glow at scale 1.8, tinted", glow_image, 1.8, 1.8, tinted},
      {"glow unscaled, faint", glow_image, 1, 1, faint},
      {"ship unscaled", ship_image, 1, 1, white},
      {"ship unscaled, tinted", ship_image, 1, 1, tinted},
      {"ship at scale 1.8", ship_image, 1.8, 1.8, white},
      {"ship stretched unevenly", ship_image, 1.3, 2.7, tinted},
      {"ship shrunk", ship_image, 0.5, 0.5, white},
      {"opaque square at scale 3", opaque_image, 3, 3, tinted},
      {"unfiltered ship unscaled", blocky_ship, 1, 1, white},
      {"unfiltered ship at scale 2.5", blocky_ship, 2.5, 2.5, tinted},
  };
  for (const ShortcutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels whole = Draw(c, backdrop, false);
    const Pixels boxed = Draw(c, backdrop, true);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (Apart(whole[i], boxed[i]) > tolerance && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at (" << first % 1024 << ", " << first / 1024 << ")";
  }
}

}  // namespace

TEST(ImageShortcutsTest, OnTheSoftwareRenderer) {
  OpenHeadlessDisplay();
  ASSERT_TRUE(Display().software);
  ExpectBoxDrawingGivesTheWholeQuadsPixels(0);
}

// GL through EGL on SDL's offscreen driver; skipped where there is no GL. The smaller quad
// interpolates the same texture coordinates with other rounding, which moves a few pixels
// by a level or two; a texel left out or a misplaced box moves them by far more.
TEST(ImageShortcutsTest, OnGl) {
  if (!InGlChild("BRIVANTA_SHORTCUTS_GL_CHILD")) {
    const GlChildOutcome child =
        RunGlChild("BRIVANTA_SHORTCUTS_GL_CHILD", "ImageShortcutsTest.OnGl");
    if (child.skipped) GTEST_SKIP() << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
    return;
  }
  if (!OpenGlDisplay()) GTEST_SKIP() << "no accelerated renderer here";
  ExpectBoxDrawingGivesTheWholeQuadsPixels(2);
}
