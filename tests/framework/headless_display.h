#pragma once
// Opens the real framework headless for a test: dummy video, software renderer, virtual
// clock, a fresh drawing state, an empty picture and no pending input.

#include <gtest/gtest.h>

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
