// score_saver FOLDER [--once] [--in-place]
//
// In FOLDER, saves the two tables of score_tables.h in turn with savescores, for ever, and
// writes one byte on standard output once the first save is done; the fault test kills it
// at random moments. --once saves table 0 and stops. --in-place writes the file directly,
// truncating it first, as a naive save would: the test's control for what it can see.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/files.h"
#include "game/highscores.h"
#include "tests/faults/score_tables.h"

namespace {

void SetTable(int which) {
  for (int i = 0; i < 20; ++i) {
    hsscores[i] = TableScore(which, i);
    hsnames[i] = TableName(which);
  }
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) return 2;
  bool once = false, in_place = false;
  for (int i = 2; i < argc; ++i) {
    once = once || std::strcmp(argv[i], "--once") == 0;
    in_place = in_place || std::strcmp(argv[i], "--in-place") == 0;
  }
  createscoretable();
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
