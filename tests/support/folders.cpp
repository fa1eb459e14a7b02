/*
 * Makes uniquely named folders under /tmp, removes them recursively, and gives a scoped object
 * that moves the working directory into such a folder and back.
 */
#include "tests/support/folders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

std::string MakeTempFolder(const std::string& tag) {
  std::string pattern = "/tmp/brivanta-" + tag + "-XXXXXX";
  // mkdtemp fills in the XXXXXX inside pattern's own buffer, so the returned string is the name of
  // the folder that was made.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + tag);
  return pattern;
}

void RemoveFolder(const std::string& path) {
  std::error_code ignored;
  // Giving the owner rwx on the top folder first lets remove_all delete its entries. All errors
  // are ignored.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path, ignored);
}

TempWorkingFolder::TempWorkingFolder(const std::string& tag)
    : previous_(std::filesystem::current_path().string()), path_(MakeTempFolder(tag)) {
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("cannot enter " + path_);
}

TempWorkingFolder::~TempWorkingFolder() {
  // If the old directory cannot be re-entered, the folder is left in place rather than removed
  // from under the process.
  if (chdir(previous_.c_str()) != 0) return;
  RemoveFolder(path_);
}
