#pragma once
// Explosion bursts, hit particles, the heat tint and the screen flash.

void drawbursts();    // step 19
void drawparticles(); // step 20
void drawheattint();  // step 22
void drawflash();     // step 23
