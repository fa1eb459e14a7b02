/*
 * Sorts the lines of a trace file by their leading tag and parses each P line's numeric fields
 * into a Present, then scans those presents for spans of play. ReadTrace keeps the raw P and H
 * lines, the last X line, and every line it cannot recognise or parse. FindGames works only on the
 * parsed presents.
 */
#include "tests/support/replay_trace.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The number after "key=" in a P line; false when it is missing.
bool Field(const std::string& line, const char* key, long& value) {
  // The leading space means a match must start at a separate word, not partway through another
  // token.
  const std::string tag = std::string(" ") + key + "=";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return false;
  // %ld reads an optionally signed number right after '=', so "sync=-1" works.
  return std::sscanf(line.c_str() + at + tag.size(), "%ld", &value) == 1;
}

bool ParsePresent(const std::string& line, Present& p) {
  long sync = 0;
  // Without the number after "P " the line counts as malformed and no field is read.
  if (std::sscanf(line.c_str(), "P %ld", &p.number) != 1) return false;
  // && stops at the first missing field, so the fields after it keep their defaults.
  const bool ok = Field(line, "sync", sync) && Field(line, "frame", p.frame) &&
                  Field(line, "score", p.score) && Field(line, "waves", p.waves) &&
                  Field(line, "enemies", p.enemies) && Field(line, "shots", p.shots) &&
                  Field(line, "particles", p.particles) && Field(line, "bursts", p.bursts);
  p.sync = static_cast<int>(sync);
  return ok;
}

}  // namespace

Trace ReadTrace(const std::string& path) {
  Trace trace;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("P ", 0) == 0) {
      Present p;
      if (!ParsePresent(line, p)) trace.malformed.push_back(line);
      // A malformed present is still pushed, which keeps presents[i] and p_lines[i] describing the
      // same line.
      trace.presents.push_back(p);
      trace.p_lines.push_back(line);
    } else if (line.rfind("H ", 0) == 0) {
      trace.h_lines.push_back(line);
    } else if (line.rfind("X ", 0) == 0) {
      // Only the last X line is kept.
      trace.x_line = line;
    } else {
      trace.malformed.push_back(line);
    }
  }
  return trace;
}

std::vector<GameSpan> FindGames(const std::vector<Present>& presents) {
  std::vector<GameSpan> games;
  bool playing = false;
  GameSpan game;
  for (std::size_t i = 0; i < presents.size(); ++i) {
    const Present& p = presents[i];
    // A game opens only while none is open, at a sync -1 present of frame 1.
    if (!playing && p.sync == -1 && p.frame == 1) {
      playing = true;
      game = GameSpan{i, 0, 0};
    } else if (playing && i > 0 && p.sync == -1 && presents[i - 1].sync == -1 &&
               p.frame == presents[i - 1].frame) {
      playing = false;
      game.after = i - 1;
      game.frames = presents[i - 1].frame;
      games.push_back(game);
    }
  }
  return games;
}
