#pragma once
// What the soak bot wants held during one frame of play, worked out from what it can see:
// the ship, its heat and shield, the enemies and the shots in flight.

#include <cstdint>

// How one game is played. The soak cycles through a table of these so that some games
// end quickly and others reach the end of the schedule.
struct BotProfile {
  const char* name;
  bool dodges;             // steps aside from enemy shots heading for the ship
  bool shields;            // raises the shield just before a shot arrives
  bool holds_fire;         // holds the left button instead of clicking
  int heat_limit;          // fires only below this heat
  int pause_frame;         // the game frame in which it pauses for a moment (0: never)
  const char* name_typed;  // typed on the name-entry screen (and harmlessly on the title)
};

// The inputs for the next frame.
struct BotIntent {
  bool left = false, right = false, up = false, down = false;  // A, D, W, S
  bool fire = false;                                           // left button
  bool shield = false;                                         // right button
  int mouse_x = 512, mouse_y = 200;
};

const BotProfile& ProfileForGame(int game);
BotIntent DecideFrame(const BotProfile& profile, std::uint32_t present);
