// score_saver FOLDER [--once] [--in-place] [--named]
// score_saver FOLDER --read SECONDS
// score_saver --beside-program
//
// In FOLDER, saves the two tables of score_tables.h in turn with savescores, for ever, and
// writes one byte on standard output once the first save is done; the fault tests kill it
// at random moments, or run two at once. --once saves table 0 and stops. --in-place writes
// the file directly, truncating it first, as a naive save would: the tests' control for
// what they can see. --named: the save's new file has a temporary name from the start, as
// where the file system has no unnamed files.
//
// --read: for SECONDS, reads the file's bytes and loads the table with loadscores, over and
// over, and prints what it saw: "reads R table0 A table1 B empty E mixed M loads L
// default D other O" (mixed: bytes of neither table; default: loadscores put the default
// table in place of the file's; other: a table loaded that is none of the three).
//
// --beside-program: the program's start (RunProgram) and then loadscores, which leaves the
// default table in "highscores.dat" in whatever folder start-up chose.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/files.h"
#include "framework/testing.h"
#include "game/highscores.h"
#include "tests/faults/score_tables.h"

namespace {

void SetTable(int which) {
  for (int i = 0; i < 20; ++i) {
    hsscores[i] = TableScore(which, i);
    hsnames[i] = TableName(which);
  }
}

bool HoldsTable(int which) {
  for (int i = 0; i < 20; ++i)
    if (hsscores[i] != TableScore(which, i) || hsnames[i] != TableName(which)) return false;
  return true;
}

bool HoldsDefaultTable() {
  for (int i = 0; i < 20; ++i)
    if (hsscores[i] != (19 - i) * 2000 + 14000 || hsnames[i] != "---") return false;
  return true;
}

void SaveInPlace() {
  const StreamRef out = OpenFileWrite("highscores.dat");
  WriteByte(out, hscount);
  for (int i = 0; i < hscount; ++i) {
    WriteInt(out, hsscores[i]);
    WriteString(out, hsnames[i]);
  }
  Close(out);
}

std::string FileBytes() {
  std::vector<unsigned char> bytes;
  ReadWholeFile("highscores.dat", bytes);
  return std::string(bytes.begin(), bytes.end());
}

int ReadAndLoad(double seconds) {
  long reads = 0, first = 0, second = 0, empty = 0, mixed = 0;
  long loads = 0, defaults = 0, others = 0;
  const std::string tables[2] = {TableFileBytes(0), TableFileBytes(1)};
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    const std::string bytes = FileBytes();
    ++reads;
    if (bytes == tables[0]) {
      ++first;
    } else if (bytes == tables[1]) {
      ++second;
    } else if (bytes.empty()) {
      ++empty;
    } else {
      ++mixed;
    }
    loadscores();
    ++loads;
    if (HoldsDefaultTable()) {
      ++defaults;
    } else if (!HoldsTable(0) && !HoldsTable(1)) {
      ++others;
    }
  }
  std::printf(
      "reads %ld table0 %ld table1 %ld empty %ld mixed %ld loads %ld default %ld other %ld\n",
      reads, first, second, empty, mixed, loads, defaults, others);
  return 0;
}

int LoadBesideProgram() {
  createscoretable();
  loadscores();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--beside-program") == 0)
    return RunProgram(LoadBesideProgram);
  if (argc < 2 || chdir(argv[1]) != 0) return 2;
  bool once = false, in_place = false;
  for (int i = 2; i < argc; ++i) {
    once = once || std::strcmp(argv[i], "--once") == 0;
    in_place = in_place || std::strcmp(argv[i], "--in-place") == 0;
    if (std::strcmp(argv[i], "--named") == 0) UseUnnamedTemporaryFiles(false);
  }
  createscoretable();
  if (argc == 4 && std::strcmp(argv[2], "--read") == 0) return ReadAndLoad(std::atof(argv[3]));
  const auto save = in_place ? SaveInPlace : savescores;
  if (once) {
    SetTable(0);
    save();
    return 0;
  }
  for (long n = 1;; ++n) {
    SetTable(static_cast<int>(n % 2));
    save();
    if (n == 1) {
      std::fputc('R', stdout);
      std::fflush(stdout);
    }
  }
}
