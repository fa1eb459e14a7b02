// Temporary stand-ins until the ship, enemies and shots land; delete then.
#include "game/enemies.h"
#include "game/player.h"
#include "game/shots.h"
void drawship() {}
void moveship() {}
int shieldorfire() { return 0; }
void rechargeshield() {}
void discardclicks() {}
void cooldown() {}
void updateenemies(int&) {}
std::int32_t distance(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
void updateshots(int) {}
