#pragma once
// Reading the present lines that brivanta-replay and soak-bot print, and finding the games
// in them.

#include <string>
#include <vector>

// One P line: "P n sync=S frame=F ... waves=W enemies=E shots=S particles=Q bursts=B".
struct Present {
  long number = 0;
  int sync = 0;
  long frame = 0, score = 0;
  long waves = 0, enemies = 0, shots = 0, particles = 0, bursts = 0;
};

// One game: from its first frame to the first present after it (the title screen or the
// name entry), where `frame` stands still.
struct GameSpan {
  std::size_t first = 0;  // index of the present of frame 1
  std::size_t after = 0;  // index of the first present after the game
  long frames = 0;        // frames played, the unpresented last one included
};

struct Trace {
  std::vector<Present> presents;
  std::vector<std::string> p_lines, h_lines;
  std::string x_line;
  std::vector<std::string> malformed;
};

Trace ReadTrace(const std::string& path);
// A game starts at a present of frame 1 outside a game; it has ended at the first of two
// presents paced by the software schedule in a row with the same `frame` (frame counts up
// in every frame of play, and stands still only in the title, the name entry and pauses,
// whose presents wait for the vertical blank instead).
std::vector<GameSpan> FindGames(const std::vector<Present>& presents);
