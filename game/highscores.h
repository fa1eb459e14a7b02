#pragma once
// The table of the 20 best scores and its file "highscores.dat".

#include <cstdint>
#include <vector>

#include "framework/strings.h"

extern const std::int32_t hscount;
// The default table runs from hsbase at its last row up by hsstep a row.
extern const std::int32_t hsbase;
extern const std::int32_t hsstep;
extern std::vector<std::int32_t> hsscores;
extern std::vector<String> hsnames;

// Start-up: the two arrays of hscount entries, zeros and empty names.
void createscoretable();
void loadscores();
void savescores();
void resetscores();
