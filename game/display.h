#pragma once
// The play screen's background and display: stars, side panels, bars, glows, score,
// the closing darkening and the aiming circle.

void drawbackground(); // steps 3 and 4
void drawbars();       // step 8
void drawglows();      // step 17
void drawscore();      // step 21
void drawclosing();    // steps 24 and 25
