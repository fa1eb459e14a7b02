// A present copies the software picture to the window's surface as plain row copies where
// the surface has the picture's layout but for the alpha byte (X11's, and SDL's dummy
// driver's, XRGB8888): the window then holds the very colours SDL's converting blit gives.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

TEST(PresentCopyTest, TheWindowGetsTheColoursOfSdlsBlit) {
  OpenHeadlessDisplay();
  // Colours and alphas of every kind over the whole picture, its alpha bytes included.
  SetColor(200, 40, 90);
  DrawRect(0, 0, 1024, 768);
  SetAlpha(0.37);
  SetColor(10, 220, 130);
  DrawOval(100, 50, 700, 600);
  SetBlend(kBlendSolid);
  SetColor(1, 2, 3);
  DrawRect(900, 700, 124, 68);
  SetBlend(kBlendAlpha);
  SetAlpha(1);
  SetColor(255, 255, 255);
  DrawTextAt("Score: 1234567890", 8, 8);
  PresentFrame(-1);

  const DisplayContext& display = Display();
  SDL_Surface* screen = SDL_GetWindowSurface(display.window);
  ASSERT_NE(screen, nullptr);
  const Uint32 format = screen->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
    GTEST_SKIP() << "this window's surface takes SDL's blit: " << SDL_GetPixelFormatName(format);
  }
  SDL_Surface* blitted =
      SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, screen->format->format);
  ASSERT_NE(blitted, nullptr);
  ASSERT_EQ(SDL_BlitSurface(display.surface, nullptr, blitted, nullptr), 0);
  int differing = 0;
  for (int y = 0; y < screen->h; ++y) {
    const auto* shown = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
    const auto* expected = reinterpret_cast<const std::uint32_t*>(
        static_cast<const Uint8*>(blitted->pixels) + y * blitted->pitch);
    for (int x = 0; x < screen->w; ++x) {
      if ((shown[x] & 0xffffff) != (expected[x] & 0xffffff)) ++differing;
    }
  }
  SDL_FreeSurface(blitted);
  EXPECT_EQ(differing, 0);
}
