// The glowing sprites: shots, the glow under shots, the hit particle, the
// burst streak and the shield bubble.
#pragma once

#include "image_canvas.h"

namespace assetgen {

Image8 DrawPlayerShot();   // 60 x 30, orange bolt, head at the right
Image8 DrawEnemyShot1();   // 60 x 30, comet bolt
Image8 DrawEnemyShot2();   // 100 x 60, heavy plasma lance with fins
Image8 DrawEnemyShot3();   // 30 x 30, ball
Image8 DrawEnemyShot6();   // 40 x 40, ringed orb
Image8 DrawEnemyShot7();   // 36 x 20, finned dart
Image8 DrawEnemyShot11();  // 44 x 16, needle
Image8 DrawEnemyShot14();  // 26 x 14, pellet
Image8 DrawShotGlow();     // 40 x 40, faint white disc (bmask)
Image8 DrawBang();         // 150 x 150, soft billowy blot
Image8 DrawStreak();       // 42 x 17, soft bar
Image8 DrawShield();       // 60 x 60, orange bubble

}  // namespace assetgen
