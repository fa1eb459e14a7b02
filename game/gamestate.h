#pragma once
// The values a game keeps between frames, and the play-field geometry fixed at start-up.

#include <cstdint>

// Play field: the 512-pixel strip in the middle of the window.
extern std::int32_t fieldwidth;
extern std::int32_t fieldleft;  // set when the window has opened
extern std::int32_t fieldright;
extern std::int32_t screenheight;

// Game state, set at the start of every game.
extern std::int32_t playerx;  // ship centre
extern std::int32_t playery;
extern std::int32_t frame;        // 1 in a game's first frame
extern std::int32_t playerscore;  // after a game, its final score
extern std::int32_t playerheat;
extern std::int32_t maxheat;
extern std::int32_t shield;
extern const std::int32_t maxshield;
extern float flash;  // full-screen flash intensity

// Sets the field geometry from the window's size.
void computefield();
