#include "framework/testing.h"
#include "framework/app.h"

#include <unistd.h>

#include <climits>

std::string FolderOfExecutable(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int RunProgram(int (*gameentry)()) {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    path[length] = '\0';
    const std::string folder = FolderOfExecutable(path);
    if (chdir(folder.c_str()) != 0) {
      // Staying where we were is the best we can do; the high-score file then lies here.
    }
  }
  return gameentry();
}
