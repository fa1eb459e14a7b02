// Prints the working directory that the program's entry chose.
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "framework/app.h"

static int PrintWorkingFolder() {
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return 1;
  std::printf("%s\n", cwd);
  return 0;
}

int main() { return RunProgram(PrintWorkingFolder); }
