#pragma once
// Explosion bursts, hit particles, the heat tint and the screen flash.

// Every burst at its scale (kept between 0.4 and 2.3), a frame older; a burst past its
// last frame leaves `bursts`.
void drawbursts();
// Every particle, fading as its life runs down; one whose life is spent leaves `particles`.
void drawparticles();
// Past 55 % of the heat limit, a tint over the window in the heat bar's colour; its alpha,
// (share of the limit - 1.1) * 3, lets it show only once the heat is past the limit.
void drawheattint();
// The flash of a hit on the ship over the window, dimming by 0.4 a frame until it is gone.
void drawflash();
