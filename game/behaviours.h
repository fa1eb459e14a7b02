#pragma once
// The twelve enemy behaviours as one table: how each moves and when and how it fires.

#include <cstdint>

#include "framework/graphics.h"
#include "game/objects.h"

// One barrel of a firing event: where its shot starts beside the aim point, and its image.
struct muzzle {
  double dx = 0;
  const ImageRef* image = nullptr;  // the content global, read when the shot is made
};

struct behaviour {
  std::int32_t ai = 0;
  // Movement: the y step adds fall(e), worked out from the position before the move; then
  // drift(e), when there is one, moves x with the new y.
  double (*fall)(const enemy& e) = nullptr;
  void (*drift)(enemy& e) = nullptr;
  // Firing frames: frame % cycle <= last and frame % every == 0.
  std::int32_t cycle = 1;
  std::int32_t last = 0;
  std::int32_t every = 1;
  float vel = 0;
  float error = 0;  // the aim error bound k: the error is uniform in [-k, k)
  std::int32_t heat = 0;
  double aimdy = 0;  // the aim point (and every start point) lies this far below the enemy
  std::int32_t barrels = 1;
  muzzle barrel[2];
};

// The row of behaviour number ai, or null for a number no kind uses.
const behaviour* behaviourof(std::int32_t ai);
// Whether the behaviour fires in frame `now`.
bool firesinframe(const behaviour& b, std::int32_t now);
