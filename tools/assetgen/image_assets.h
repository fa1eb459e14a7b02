#pragma once

#include <string>

// Draws the 29 PNG images of the game and writes them into `dir` under their
// embedded names (stars.png, pshot.png, eshot*.png, bmask.png, bang.png,
// pship.png, streak.png, eship1..15.png, shield.png). Throws on an I/O failure.
void WriteImages(const std::string& dir);
