#pragma once
// The two tables that the interrupted-save test alternates between, as the file holds them.

#include <cstdint>
#include <string>

#include "tests/support/score_file.h"

// Table `which` (0 or 1): entry i scores (20 - i) * 1000 + which * 7 and is named
// "AAA" or "BBB".
inline std::int32_t TableScore(int which, int i) {
  return (20 - i) * 1000 + which * 7;
}
inline std::string TableName(int which) {
  return which ? "BBB" : "AAA";
}

// The 141 bytes of the file holding table `which`.
inline std::string TableFileBytes(int which) {
  Table table;
  for (int i = 0; i < 20; ++i) table.emplace_back(TableScore(which, i), TableName(which));
  const Bytes bytes = EncodeTable(20, table);
  return std::string(bytes.begin(), bytes.end());
}
