/*
 * Builds high-score file images, and the default table they are compared against.
 */
#include "tests/support/score_file.h"

Bytes EncodeTable(int count, const Table& table) {
  // The count byte is written as given, cut to 8 bits, whatever table.size() is.
  Bytes bytes{static_cast<std::uint8_t>(count)};
  for (const auto& [score, name] : table) {
    const auto v = static_cast<std::uint32_t>(score);
    for (int shift = 0; shift < 32; shift += 8) {
      // Low byte first: 52000 is 0x0000CB20, which becomes 20 CB 00 00.
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    // Names are written with no length and no terminator.
    for (char c : name) bytes.push_back(static_cast<std::uint8_t>(c));
  }
  return bytes;
}

Table DefaultTable() {
  Table table;
  // i = 19 gives 52000 - 38000 = 14000.
  for (int i = 0; i < 20; i++) table.emplace_back(52000 - 2000 * i, "---");
  return table;
}
