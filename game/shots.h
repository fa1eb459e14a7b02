#pragma once
// Shots of both sides: flight, leaving the window area, hits on the ship and on enemies.

#include <cstdint>

// Integer distance between two integer points, truncated.
std::int32_t distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Step 18.
void updateshots(int shieldon);
