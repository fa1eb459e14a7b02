// loadscores on an arbitrary "highscores.dat": the table always ends up with 20 entries of
// three-character names, holding either the default table (written to the file too) or
// exactly what the file's records say; savescores then writes that table back as 141 bytes.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/highscores.h"
#include "tests/support/folders.h"

namespace {

const char kFile[] = "highscores.dat";

std::string ReadFile() {
  std::ifstream in(kFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(kFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The file that holds the table as it stands in memory.
std::string TableFile() {
  std::string file(1, static_cast<char>(hscount));
  for (int i = 0; i < hscount; ++i) {
    const auto v = static_cast<std::uint32_t>(hsscores[i]);
    for (int b = 0; b < 4; ++b) file += static_cast<char>((v >> (8 * b)) & 0xFF);
    file += hsnames[i];
  }
  return file;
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
