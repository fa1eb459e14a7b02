#pragma once
// Shared pieces of the ship, enemy, kind and shot tests: solid test images, a fixture that
// boots the game, starts from a clean state and puts back the content it swaps out, enemies
// placed by hand, and the pointer and button helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"
#include "tests/game/fixture.h"

// An opaque white w x h image with its handle at its centre.
inline ImageRef SolidImage(int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xFFFFFFFFu);
  ImageRef image = CreateImageFromPixels(w, h, pixels.data());
  CentreImageHandle(image);
  return image;
}

// Red channel of a picture pixel.
inline int RedAt(int x, int y) {
  return static_cast<int>((PicturePixel(x, y) >> 16) & 0xFF);
}

// Boots once, starts every test from a new game's state with a black picture, and restores
// the content globals that a test replaces.
class ShipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootGame();
    saved_ = {pship,  shieldimg, pshot,   eshot1,  eshot2, eshot3,
              eshot6, eshot7,    eshot11, eshot14, bmask,  bang};
    MousePosX();  // takes in events a previous test left queued, so the reset drops them
    ResetGameState();
    Cls();
  }
  void TearDown() override {
    ImageRef* globals[] = {&pship,  &shieldimg, &pshot,   &eshot1,  &eshot2, &eshot3,
                           &eshot6, &eshot7,    &eshot11, &eshot14, &bmask,  &bang};
    for (std::size_t i = 0; i < saved_.size(); ++i) *globals[i] = saved_[i];
    MousePosX();
    ResetGameState();
  }

 private:
  std::vector<ImageRef> saved_;
};

// Appends an enemy of the kind at (x, y) with the kind's hit points, as the wave step makes it.
inline Ref<enemy> AddEnemy(const Ref<etype>& kind, float x, float y) {
  Ref<enemy> e = NewObject<enemy>();
  e->x = x;
  e->y = y;
  e->parent = kind;
  e->hits = float(kind->hits);
  AddLast(enemies, e);
  return e;
}

inline void Click() {
  PushMouseButton(1, true);
  PushMouseButton(1, false);
}
