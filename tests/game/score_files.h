#pragma once
// Test support for everything that reads or writes "highscores.dat": a fresh working
// folder per test, raw file bytes, and the table as (score, name) pairs.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/strings.h"

using Bytes = std::vector<std::uint8_t>;
using Table = std::vector<std::pair<std::int32_t, String>>;

// Makes a new temporary folder the working directory; on destruction the previous working
// directory comes back and the folder is removed with everything in it.
class ScoreFolder {
 public:
  ScoreFolder();
  ~ScoreFolder();
  ScoreFolder(const ScoreFolder&) = delete;
  ScoreFolder& operator=(const ScoreFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};

void WriteFileBytes(const std::string& path, const Bytes& bytes);
// The bytes of a regular file, or nothing when there is no regular file of that name.
std::optional<Bytes> ReadFileBytes(const std::string& path);

// The file image of a table: the count byte, then per entry a little-endian score and the
// name's bytes.
Bytes EncodeTable(int count, const Table& table);
// 52000 down to 14000 in steps of 2000, every name "---".
Table DefaultTable();
// The default scores with the distinct names "N00" to "N19", so that moves show.
Table NamedTable();
// hsscores and hsnames as they stand.
Table CurrentTable();
// Puts a table into hsscores and hsnames (both made hscount long first).
void SetCurrentTable(const Table& table);
