/*
 * Converts high-score tables to and from the `hsscores`/`hsnames` globals; `NamedTable` names
 * entry i "N" plus two digits, so i = 7 gives "N07".
 */
#include "tests/game/score_files.h"

#include "game/highscores.h"

Table NamedTable() {
  Table table = DefaultTable();
  for (int i = 0; i < 20; i++) {
    table[i].second =
        String("N") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10);
  }
  return table;
}

Table CurrentTable() {
  Table table;
  for (std::size_t i = 0; i < hsscores.size() && i < hsnames.size(); i++) {
    table.emplace_back(hsscores[i], hsnames[i]);
  }
  return table;
}

void SetCurrentTable(const Table& table) {
  // The table is resized first, and rows past that size are ignored.
  createscoretable();
  for (std::size_t i = 0; i < table.size() && i < hsscores.size(); i++) {
    hsscores[i] = table[i].first;
    hsnames[i] = table[i].second;
  }
}
