#pragma once
// What the replay prints: one line per present with the game's state, optionally one line per
// live object, and the high-score table with the exit code at the end.

#include <cstdio>

void PrintPresentLine(std::FILE* out, long present, int sync);
void PrintObjectLines(std::FILE* out);
void PrintTableAndExit(std::FILE* out, int code);
