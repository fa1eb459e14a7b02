#pragma once
// Opens the real framework headless for a test: dummy video, software renderer, virtual
// clock, a fresh drawing state, an empty picture and no pending input.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"

inline void OpenHeadlessDisplay(bool draw = true) {
  HeadlessOptions options;
  options.draw = draw;
  UseHeadless(options);
  InitRuntimeCore();
  InitFrameworkServices();
  OpenGraphics(1024, 768, 0, 60, 0);
  // Whatever earlier cases left queued is taken in and forgotten.
  CloseRequested();
  ResetKeys();
  ResetMouse();
}

// A case on the headless display with alpha blending, which puts rotation and scale back
// afterwards.
class HeadlessDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenHeadlessDisplay();
    SetBlend(kBlendAlpha);
  }
  void TearDown() override {
    SetDrawRotation(0);
    SetDrawScale(1, 1);
  }
};

// The red, green and blue of a 0xAARRGGBB pixel.
inline int RedOf(std::uint32_t p) {
  return (p >> 16) & 0xff;
}
inline int GreenOf(std::uint32_t p) {
  return (p >> 8) & 0xff;
}
inline int BlueOf(std::uint32_t p) {
  return p & 0xff;
}

// A repeatable stream of 24-bit values for test pictures.
struct TestNoise {
  std::uint32_t state;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

// The window's size in opaque noise: a backdrop that shows every blending fault.
inline ImageRef NoisyBackdrop(TestNoise& noise) {
  std::vector<std::uint32_t> pixels(1024 * 768);
  for (std::uint32_t& v : pixels) v = 0xff000000u | (noise.Next() & 0xffffff);
  return CreateImageFromPixels(1024, 768, pixels.data());
}

// A fresh display's drawing state: white, opaque, unscaled, unturned, shortcuts on.
inline void ResetDrawingState() {
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  SetColor(255, 255, 255);
  SetAlpha(1);
  UseDrawingShortcuts(true);
}

// Starts a picture of a shortcut test: the backdrop over the whole window on the plain path,
// then the shortcuts as the case asks.
inline void StartOnBackdrop(const ImageRef& backdrop, bool shortcuts) {
  ResetDrawingState();
  UseDrawingShortcuts(false);
  DrawImageAt(backdrop, 0, 0);
  UseDrawingShortcuts(shortcuts);
}

// The picture a shortcut test drew, with the drawing state put back.
inline std::vector<std::uint32_t> FinishPicture() {
  ResetDrawingState();
  return ReadPicture();
}
