#pragma once
// The play screen's background and display: stars, side panels, bars, glows, score,
// the closing darkening and the aiming circle.

// Scrolls the star field down the playing field and darkens the side panels a little, so
// that what was drawn there fades out over the next frames.
void drawbackground();
// The heat and shield bars with their labels, each filled to its share of the maximum.
void drawbars();
// A glow five times the size of a shot behind every shot in flight.
void drawglows();
// The score at the top left (a negative score is raised to 0 first).
void drawscore();
// Darkens the whole picture by a hundredth, so that everything drawn leaves a fading
// trail, and draws the aiming circle at the mouse.
void drawclosing();
