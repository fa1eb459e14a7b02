// loadscores on an arbitrary "highscores.dat": the table always ends up with 20 entries of
// three-character names, holding either the default table (written to the file too) or
// exactly what the file's records say; savescores then writes that table back as 141 bytes.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/highscores.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"
#include "tests/support/score_file.h"

namespace {

const char kFile[] = "highscores.dat";

std::string ReadFile() {
  return ReadFileText(kFile);
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
  WriteFileBytes(kFile, Bytes(data, data + size));
}

// The file that holds the table as it stands in memory.
std::string TableFile() {
  Table table;
  for (int i = 0; i < hscount; ++i) table.emplace_back(hsscores[i], hsnames[i]);
  const Bytes bytes = EncodeTable(hscount, table);
  return std::string(bytes.begin(), bytes.end());
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(MakeTempFolder("fuzz-scores").c_str()) != 0) std::abort();
  createscoretable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile(data, size);
  loadscores();
  Check(hsscores.size() == 20 && hsnames.size() == 20);
  for (const String& name : hsnames) Check(name.size() == 3);

  if (size == 0 || data[0] != 20) {
    for (int i = 0; i < hscount; ++i)
      Check(hsscores[i] == (19 - i) * 2000 + 14000 && hsnames[i] == "---");
    Check(ReadFile() == TableFile());
  } else {
    // Missing bytes read as 0; names come back upper-cased.
    for (int i = 0; i < hscount; ++i) {
      auto at = [&](std::size_t k) -> std::uint8_t { return k < size ? data[k] : 0; };
      const std::size_t record = 1 + 7 * static_cast<std::size_t>(i);
      const std::uint32_t score = at(record) | at(record + 1) << 8 | at(record + 2) << 16 |
                                  static_cast<std::uint32_t>(at(record + 3)) << 24;
      Check(hsscores[i] == static_cast<std::int32_t>(score));
      for (int c = 0; c < 3; ++c) {
        std::uint8_t byte = at(record + 4 + c);
        if (byte >= 'a' && byte <= 'z') byte = static_cast<std::uint8_t>(byte - 'a' + 'A');
        Check(static_cast<std::uint8_t>(hsnames[i][c]) == byte);
      }
    }
    Check(ReadFile() == std::string(reinterpret_cast<const char*>(data), size));
  }

  const std::string expected = TableFile();
  savescores();
  Check(ReadFile() == expected && expected.size() == 141);
  return 0;
}
