#pragma once
// The player's ship: drawing, movement, shield or fire, recharge, stale clicks, cooling.

void drawship();       // step 6
void moveship();       // step 7
// Step 9: returns shieldon (1 when the shield is up in this frame).
int shieldorfire();
void rechargeshield(); // step 10
void discardclicks();  // step 11
void cooldown();       // step 12
