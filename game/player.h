#pragma once
// The player's ship: drawing, movement, shield or fire, recharge, stale clicks, cooling.

// The ship at its place.
void drawship();
// A/D and W/S move the ship, kept within the field's margins and its lower half.
void moveship();
// The right button raises the shield while any is left; otherwise a fire request fires a
// shot when the ship is cool enough. Returns shieldon: 1 when the shield is up this frame.
int shieldorfire();
// The shield recharges while the right button is up, kept between 0 and its maximum.
void rechargeshield();
// Forgets left clicks not taken this frame, so that they fire nothing later.
void discardclicks();
// The ship cools a step, never below 0.
void cooldown();
