#pragma once
// The two tables that the interrupted-save test alternates between, as the file holds them.

#include <cstdint>
#include <string>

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
  std::string file(1, '\x14');
  for (int i = 0; i < 20; ++i) {
    const auto v = static_cast<std::uint32_t>(TableScore(which, i));
    for (int b = 0; b < 4; ++b) file += static_cast<char>((v >> (8 * b)) & 0xFF);
    file += TableName(which);
  }
  return file;
}
