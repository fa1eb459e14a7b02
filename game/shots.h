#pragma once
// Shots of both sides: flight, leaving the window area, hits on the ship and on enemies.

#include <cstdint>

// Integer distance between two integer points, truncated.
std::int32_t distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Draws every shot at its angle and flies it on; a shot that leaves the window area leaves
// `shots`. An enemy shot that reaches the ship hits it (shieldon: the shield is up); a
// player shot damages the enemies it reaches.
void updateshots(int shieldon);
