#pragma once
// The high-score file's bytes, made from a table of (score, name) pairs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"

using Table = std::vector<std::pair<std::int32_t, std::string>>;

// The file image of a table: the count byte, then per entry a little-endian score and the
// name's bytes.
Bytes EncodeTable(int count, const Table& table);
// 52000 down to 14000 in steps of 2000, every name "---": the table a missing or foreign
// file is replaced by.
Table DefaultTable();
