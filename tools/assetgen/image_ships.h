// The player's ship and the fifteen enemy ships.
#pragma once

#include "image_canvas.h"

namespace assetgen {

// 48 x 48, brown, nose up, engines at the bottom.
Image8 DrawPlayerShip();

// Kind 1..15; square images of the side the kind's hit radius rests on, nose
// (the end that leads as they come down the screen) at the bottom.
Image8 DrawEnemyShip(int kind);
int EnemyShipSize(int kind);

}  // namespace assetgen
