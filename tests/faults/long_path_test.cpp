// The program finds its own folder however long its path: the table file lands beside it,
// not in the folder it was started from.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/faults/score_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/folders.h"

namespace {

// Copies a file into the folder open at `folder`, under `name`, executable.
bool CopyInto(const char* from, int folder, const char* name) {
  const int in = open(from, O_RDONLY | O_CLOEXEC);
  const int out = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  bool ok = in >= 0 && out >= 0;
  char buffer[1 << 16];
  ssize_t n = 0;
  while (ok && (n = read(in, buffer, sizeof buffer)) > 0) ok = write(out, buffer, n) == n;
  ok = ok && n == 0;
  if (in >= 0) close(in);
  if (out >= 0) ok = close(out) == 0 && ok;
  return ok;
}

bool HasTable(int folder) {
  struct stat info;
  return fstatat(folder, "highscores.dat", &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(info.st_mode) && info.st_size == 141;
}

TEST(ProgramFolderTest, TheTableLiesBesideTheProgramForAnyPathLength) {
  struct Case {
    const char* what;
    int levels;  // folders of 100-character names between the temporary folder and the program
  };
  const Case cases[] = {{"a short path", 1}, {"a path of over 4,600 bytes", 46}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = MakeTempFolder("long-path");
    ASSERT_FALSE(top.empty());
    // The folders are made and entered one at a time: the whole path is too long for one call.
    std::vector<int> folders{open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    const std::string name(100, 'd');
    for (int level = 0; level < c.levels; ++level) {
      ASSERT_EQ(mkdirat(folders.back(), name.c_str(), 0755), 0);
      folders.push_back(openat(folders.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ASSERT_GE(folders.back(), 0);
    }
    ASSERT_TRUE(CopyInto(SCORE_SAVER, folders.back(), "score_saver"));

    // Started from the folder above its own, by a path short enough for exec.
    const pid_t pid = fork();
    if (pid == 0) {
      if (fchdir(folders[folders.size() - 2]) != 0) _exit(126);
      const std::string program = "./" + name + "/score_saver";
      execl(program.c_str(), program.c_str(), "--beside-program", nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(HasTable(folders.back())) << "no table beside the program";
    EXPECT_FALSE(HasTable(folders[folders.size() - 2])) << "the table went into the start folder";
    for (int fd : folders) close(fd);
    RunChild({"rm", "-rf", top});
  }
}

}  // namespace
