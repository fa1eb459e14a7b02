#include "framework/app.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "framework/files.h"

namespace {

// The executable's path. The kernel names /proc/self/exe only up to PATH_MAX bytes; past
// that, the line of /proc/self/maps that maps the program's own headers names it in full.
std::string ExecutablePath() {
  std::string path;
  if (ReadSymlink("/proc/self/exe", path)) return path;
  const unsigned long headers = getauxval(AT_PHDR);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (headers != 0 && std::getline(maps, line)) {
    unsigned long start = 0, end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2) continue;
    if (headers < start || headers >= end) continue;
    const std::size_t slash = line.find('/');
    return slash == std::string::npos ? "" : line.substr(slash);
  }
  return "";
}

// chdir for a folder of any length: one longer than the kernel takes in one piece is
// entered a run of whole names at a time. On failure the working folder stays as it was.
bool EnterFolder(const std::string& folder) {
  if (folder.size() < PATH_MAX) return chdir(folder.c_str()) == 0;
  const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool entered = folder.front() != '/' || chdir("/") == 0;
  std::size_t start = folder.front() == '/' ? 1 : 0;
  while (entered && start < folder.size()) {
    std::size_t end = folder.size();
    if (end - start >= PATH_MAX) end = folder.rfind('/', start + PATH_MAX - 1);
    entered = end != std::string::npos && end > start &&
              chdir(folder.substr(start, end - start).c_str()) == 0;
    start = end + 1;
  }
  if (!entered && previous >= 0 && fchdir(previous) != 0) {
    // Nowhere better to go.
  }
  if (previous >= 0) close(previous);
  return entered;
}

}  // namespace

std::string FolderOfExecutable(const std::string& path) {
  return FolderOf(path);
}

int RunProgram(int (*gameentry)()) {
  const std::string path = ExecutablePath();
  if (!path.empty()) {
    // Where the folder cannot be entered, staying where we were is the best we can do; the
    // high-score file then lies here.
    EnterFolder(FolderOfExecutable(path));
  }
  return gameentry();
}
