// Large translucent rectangles that the framework blends into the software renderer's
// picture itself give the very pixels SDL's own filling gives, layer after layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// A rectangle with its own scale and rotation in degrees; the defaults leave it unscaled and
// unturned.
struct Layer {
  float x, y, w, h;
  double sx = 1, sy = 1, rotation = 0;
};

// One colour and alpha drawn `layers` times, so rounding differences between the two paths build
// up over the layers.
struct FillCase {
  const char* what;
  int r, g, b;
  double alpha;
  int layers;
  Layer rect;
};

// StartOnBackdrop always draws the backdrop on the plain path, so both runs start from the same
// pixels. FinishPicture resets the drawing state before reading the picture back.
Pixels Fill(const FillCase& c, const ImageRef& backdrop, bool shortcuts) {
  StartOnBackdrop(backdrop, shortcuts);
  SetColor(c.r, c.g, c.b);
  SetAlpha(c.alpha);
  SetDrawScale(c.rect.sx, c.rect.sy);
  SetDrawRotation(c.rect.rotation);
  for (int i = 0; i < c.layers; ++i) DrawRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h);
  return FinishPicture();
}

}  // namespace

TEST(FillShortcutsTest, GivesSdlsOwnPixels) {
  OpenHeadlessDisplay();
  // The comparison is meant for the software renderer only, so the case stops if the picture is
  // not software.
  ASSERT_TRUE(Display().software);
  SetBlend(kBlendAlpha);
  TestNoise noise{5};
  const ImageRef backdrop = NoisyBackdrop(noise);
  const Layer window{0, 0, 1024, 768}, panel{768, 0, 256, 768};
  // The cases cover faint repeated layers, opaque and invisible fills, clipping at every edge,
  // scaling, corners between pixels and rotation.
  const FillCase cases[] = {
      {"the whole window at 0.01, once", 0, 0, 0, 0.01, 1, window},
      {"the whole window at 0.01, 60 times", 0, 0, 0, 0.01, 60, window},
      {"a panel at 0.042, 40 times", 0, 0, 0, 0.042, 40, panel},
      {"a flash of colour", 255, 180, 30, 0.3, 2, window},
      {"white at 0.7", 255, 255, 255, 0.7, 1, window},
      {"opaque grey", 90, 91, 92, 1, 1, window},
      {"not visible at all", 255, 0, 0, 0, 3, window},
      {"past the window's corner", 10, 200, 30, 0.5, 3, {-100, -50, 300, 200}},
      {"past the window's far edges", 0, 0, 0, 0.2, 3, {900, 700, 300, 200}},
      {"scaled to whole pixels", 40, 40, 200, 0.25, 2, {100, 100, 150, 100, 2, 2}},
      {"corners between pixels", 0, 0, 0, 0.3, 3, {100.5f, 100.25f, 300, 200}},
      {"small", 0, 0, 0, 0.5, 3, {10, 10, 20, 20}},
      {"turned", 0, 0, 0, 0.3, 2, {300, 300, 200, 100, 1, 1, 30}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels sdl = Fill(c, backdrop, false);
    const Pixels own = Fill(c, backdrop, true);
    // Every differing pixel is counted, and the first one is kept. Its index maps to (i % 1024, i
    // / 1024), so index 2049 is (1, 2).
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < sdl.size(); ++i) {
      if (sdl[i] != own[i] && differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at (" << first % 1024 << ", " << first / 1024 << ")";
  }
}
