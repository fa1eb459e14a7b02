// A save killed at any moment leaves the file holding one whole table: the one before the
// save or the one it was writing, never a torn or truncated file.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/faults/child_process.h"
#include "tests/faults/score_tables.h"

namespace {

constexpr int kKills = 100;

struct Tally {
  int first = 0, second = 0, broken = 0;
  std::string example;  // a broken file, described
};

// Starts the saver looping and waits for its first save; -1 when it did not get there.
pid_t StartSaver(const std::string& folder, bool in_place, int& ready_pipe) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    execl(SCORE_SAVER, SCORE_SAVER, folder.c_str(), in_place ? "--in-place" : nullptr, nullptr);
    _exit(127);
  }
  close(fds[1]);
  ready_pipe = fds[0];
  pollfd wait_for{fds[0], POLLIN, 0};
  char byte = 0;
  if (poll(&wait_for, 1, 20000) != 1 || read(fds[0], &byte, 1) != 1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
    return -1;
  }
  return pid;
}

Tally KillSavesAtRandom(const std::string& folder, bool in_place) {
  Tally tally;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  const std::string file = folder + "/highscores.dat";
  for (int k = 0; k < kKills; ++k) {
    int ready = -1;
    const pid_t pid = StartSaver(folder, in_place, ready);
    if (pid < 0) {
      ADD_FAILURE() << "the saver never finished its first save";
      return tally;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready);
    const std::string bytes = ReadFileBytes(file);
    if (bytes == TableFileBytes(0)) {
      ++tally.first;
    } else if (bytes == TableFileBytes(1)) {
      ++tally.second;
    } else {
      ++tally.broken;
      if (tally.example.empty())
        tally.example =
            "kill " + std::to_string(k + 1) + ": " + std::to_string(bytes.size()) + " bytes";
    }
  }
  return tally;
}

TEST(InterruptedSaveTest, AKilledSaveLeavesOneWholeTableAndANaiveSaveWouldNot) {
  struct Case {
    const char* what;
    bool in_place;
    bool may_tear;
  };
  const Case cases[] = {
      {"savescores", false, false},
      // The control: the same kills against a save that truncates the file and then writes
      // it must be seen tearing it, or this test could not see a torn file at all.
      {"a save in place", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = MakeTempFolder("save-kill");
    ASSERT_FALSE(folder.empty());
    const ChildRun first = RunChild({SCORE_SAVER, folder, "--once"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(ReadFileBytes(folder + "/highscores.dat"), TableFileBytes(0));

    const Tally tally = KillSavesAtRandom(folder, c.in_place);
    std::printf("%s: %d kills: table 0 %d times, table 1 %d times, torn %d times\n", c.what, kKills,
                tally.first, tally.second, tally.broken);
    if (c.may_tear) {
      EXPECT_GT(tally.broken, 0);
    } else {
      EXPECT_EQ(tally.broken, 0) << tally.example;
      // Kills came both between and during saves of either table.
      EXPECT_GT(tally.first, 0);
      EXPECT_GT(tally.second, 0);
    }
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
