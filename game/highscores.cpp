#include "game/highscores.h"

#include <cstdio>
#include <string>

#include "framework/files.h"

const std::int32_t hscount = 20;
const std::int32_t hsbase = 14000;
const std::int32_t hsstep = 2000;
std::vector<std::int32_t> hsscores;
std::vector<String> hsnames;

namespace {

const std::string kScoreFile = "highscores.dat";

// Writes the table as it stands in memory; true when the file now holds it. The file is
// replaced only once the whole table is written, so that an interrupted or failed save
// leaves the old table behind, never a torn one. A save that fails says why in one line;
// the game goes on with the table in memory.
bool writetable() {
  const StreamRef out = OpenFileReplace(kScoreFile);
  if (out) {
    WriteByte(out, hscount);
    for (int i = 0; i < hscount; i++) {
      WriteInt(out, hsscores[i]);
      WriteString(out, LeftOf(hsnames[i], 3));
    }
    if (Close(out)) return true;
  }
  std::fprintf(stderr, "Brivanta: could not save %s: %s\n", kScoreFile.c_str(),
               LastFileError().c_str());
  return false;
}

void setdefaulttable() {
  for (int i = 0; i < hscount; i++) {
    hsscores[i] = (hscount - 1 - i) * hsstep + hsbase;
    hsnames[i] = "---";
  }
}

// The default table in memory and in the file; true when the file could be written.
bool writedefaulttable() {
  setdefaulttable();
  return writetable();
}

void readrecords(const StreamRef& in) {
  for (int i = 0; i < hscount; i++) {
    hsscores[i] = ReadInt(in);
    hsnames[i] = UpperCaseAscii(ReadString(in, 3));
  }
}

}  // namespace

void createscoretable() {
  hsscores.assign(hscount, 0);
  hsnames.assign(hscount, String());
}

void resetscores() {
  writedefaulttable();
}

void savescores() {
  writetable();
}

void loadscores() {
  if (PathType(kScoreFile) != 1) {
    resetscores();
    return;
  }
  StreamRef in = OpenFileRead(kScoreFile);
  if (!in) {
    // A file that is there but cannot be read may well hold a good table: it is left as it
    // is, and the default table stands in memory.
    setdefaulttable();
    return;
  }
  if (ReadByte(in) != hscount) {
    // The default table replaces a file of another count; it is read back from the new
    // file, unless it could not be written, when the default table in memory stands.
    const bool written = writedefaulttable();
    Close(in);
    if (!written) return;
    in = OpenFileRead(kScoreFile);
    ReadByte(in);
  }
  readrecords(in);
  Close(in);
}
