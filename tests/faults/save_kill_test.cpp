// A save killed at any moment leaves the file holding one whole table: the one before the
// save or the one it was writing, never a torn or truncated file. Two programs saving in
// one folder at once never show a third one an empty or mixed file. And a save puts the new
// table on the disk before it takes the place of the old one. What killed saves leave in the
// folder the next save removes.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/faults/score_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"

namespace {

constexpr int kKills = 100;

struct Tally {
  int first = 0, second = 0, broken = 0;
  int killed_with_leftover = 0;  // kills after which a file besides the table was there
  std::string example;           // a broken file, described
};

// The save under test, and the control: a save that truncates the file and then writes it
// must be seen spoiling it under the same faults, or a test could not see a spoilt file.
// The save under test runs both as where the file system has unnamed files (O_TMPFILE)
// and as where it has not.
struct SaveWay {
  const char* what;
  bool in_place;
  bool named;
};
const SaveWay kSaveWays[] = {{"savescores", false, false},
                             {"savescores with named temporary files", false, true},
                             {"a save in place", true, false}};

std::vector<std::string> SaverArguments(const std::string& folder, const SaveWay& way) {
  std::vector<std::string> args = {SCORE_SAVER, folder};
  if (way.in_place) args.push_back("--in-place");
  if (way.named) args.push_back("--named");
  return args;
}

// The files in the folder other than the table.
int FilesBesideTheTable(const std::string& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.path().filename() != "highscores.dat";
  return count;
}

// Starts the saver looping and waits for its first save; -1 when it did not get there.
pid_t StartSaver(const std::string& folder, const SaveWay& way, int& ready_pipe) {
  const std::vector<std::string> args = SaverArguments(folder, way);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    execv(SCORE_SAVER, argv.data());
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

Tally KillSavesAtRandom(const std::string& folder, const SaveWay& way) {
  Tally tally;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  const std::string file = folder + "/highscores.dat";
  for (int k = 0; k < kKills; ++k) {
    int ready = -1;
    const pid_t pid = StartSaver(folder, way, ready);
    if (pid < 0) {
      ADD_FAILURE() << "the saver never finished its first save";
      return tally;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready);
    const std::string bytes = ReadFileText(file);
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
    tally.killed_with_leftover += FilesBesideTheTable(folder) > 0;
  }
  return tally;
}

// A new folder whose table file the saver has made hold table 0; "" when it did not.
std::string FolderHoldingTable0(const char* tag) {
  const std::string folder = MakeTempFolder(tag);
  if (folder.empty()) return "";
  const ChildRun first = RunChild({SCORE_SAVER, folder, "--once"});
  if (first.status == 0 && ReadFileText(folder + "/highscores.dat") == TableFileBytes(0))
    return folder;
  ADD_FAILURE() << "the first save failed: " << first.err;
  std::filesystem::remove_all(folder);
  return "";
}

TEST(InterruptedSaveTest, AKilledSaveLeavesOneWholeTableAndANaiveSaveWouldNot) {
  for (const SaveWay& c : kSaveWays) {
    SCOPED_TRACE(c.what);
    const std::string folder = FolderHoldingTable0("save-kill");
    ASSERT_FALSE(folder.empty());

    const Tally tally = KillSavesAtRandom(folder, c);
    // One more save after the last kill: it removes what that kill left.
    std::vector<std::string> last_save = SaverArguments(folder, c);
    last_save.push_back("--once");
    const ChildRun last = RunChild(last_save);
    EXPECT_EQ(last.status, 0) << last.err;
    const int left = FilesBesideTheTable(folder);
    std::printf(
        "%s: %d kills: table 0 %d times, table 1 %d times, torn %d times; %d kills left a "
        "file beside the table, %d files left after one more save\n",
        c.what, kKills, tally.first, tally.second, tally.broken, tally.killed_with_leftover, left);
    if (c.in_place) {
      EXPECT_GT(tally.broken, 0);
    } else {
      EXPECT_EQ(tally.broken, 0) << tally.example;
      // Kills came both between and during saves of either table.
      EXPECT_GT(tally.first, 0);
      EXPECT_GT(tally.second, 0);
    }
    EXPECT_EQ(left, 0);
    std::filesystem::remove_all(folder);
  }
}

struct ReaderTally {
  long reads = 0, first = 0, second = 0, empty = 0, mixed = 0;
  long loads = 0, defaults = 0, others = 0;
};

bool ParseReader(const std::string& out, ReaderTally& t) {
  return std::sscanf(out.c_str(),
                     "reads %ld table0 %ld table1 %ld empty %ld mixed %ld loads %ld default %ld "
                     "other %ld",
                     &t.reads, &t.first, &t.second, &t.empty, &t.mixed, &t.loads, &t.defaults,
                     &t.others) == 8;
}

TEST(TwoSaversTest, AThirdProgramSeesOnlyWholeTablesAndNeverLoadsTheDefault) {
  for (const SaveWay& c : kSaveWays) {
    SCOPED_TRACE(c.what);
    const std::string folder = FolderHoldingTable0("two-savers");
    ASSERT_FALSE(folder.empty());
    int ready[2] = {-1, -1};
    pid_t savers[2];
    for (int s = 0; s < 2; ++s) {
      savers[s] = StartSaver(folder, c, ready[s]);
      ASSERT_GT(savers[s], 0) << "saver " << s << " never finished its first save";
    }
    const ChildRun reader = RunChild({SCORE_SAVER, folder, "--read", "1.5"});
    for (int s = 0; s < 2; ++s) {
      kill(savers[s], SIGKILL);
      waitpid(savers[s], nullptr, 0);
      close(ready[s]);
    }
    std::filesystem::remove_all(folder);
    ASSERT_EQ(reader.status, 0) << reader.err;
    ReaderTally t;
    ASSERT_TRUE(ParseReader(reader.out, t)) << reader.out;
    std::printf(
        "%s: %ld reads: table 0 %ld, table 1 %ld, empty %ld, mixed %ld; %ld loads: "
        "default %ld, other %ld\n",
        c.what, t.reads, t.first, t.second, t.empty, t.mixed, t.loads, t.defaults, t.others);
    if (c.in_place) {
      EXPECT_GT(t.empty + t.mixed, 0);
      continue;
    }
    EXPECT_EQ(t.empty, 0);
    EXPECT_EQ(t.mixed, 0);
    EXPECT_EQ(t.defaults, 0);
    EXPECT_EQ(t.others, 0);
    // The reader ran all along and saw the savers change the file.
    EXPECT_GT(t.first, 0);
    EXPECT_GT(t.second, 0);
  }
}

// The system calls of one save, as strace records them: the new table is written to a file
// of its own, flushed to the disk and closed before the rename puts it in the table's
// place, and the folder is flushed after the rename.
TEST(DurableSaveTest, TheNewTableReachesTheDiskBeforeItReplacesTheOld) {
  if (RunChild({"strace", "-o", "/dev/null", "true"}).status != 0)
    GTEST_SKIP() << "strace does not run here";
  for (const bool table_there : {false, true}) {
    SCOPED_TRACE(table_there ? "over a table" : "a new table");
    const std::string folder =
        table_there ? FolderHoldingTable0("durable-save") : MakeTempFolder("durable-save");
    ASSERT_FALSE(folder.empty());
    const std::string log = folder + ".strace";
    // (The leak checker of a sanitized build cannot run under strace.)
    ChildOptions options;
    options.set_env = {"ASAN_OPTIONS=detect_leaks=0"};
    const ChildRun run = RunChild(
        {"strace", "-f", "-e", "trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2",
         "-o", log, SCORE_SAVER, folder, "--once"},
        options);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(ReadFileText(folder + "/highscores.dat"), TableFileBytes(0));
    const std::vector<std::string> calls = Lines(ReadFileText(log));
    std::filesystem::remove(log);
    std::filesystem::remove_all(folder);

    // Lines such as: 123 openat(AT_FDCWD, "highscores.dat.tmp123", O_WRONLY|O_CREAT|O_EXCL|...) = 3
    const auto has = [](const std::string& line, const std::string& part) {
      return line.find(part) != std::string::npos;
    };
    const std::size_t none = calls.size();
    std::size_t open_at = none, sync_at = none, close_at = none, rename_at = none;
    std::size_t folder_sync_at = none;
    std::string fd;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const std::string& call = calls[i];
      if (open_at == none) {
        // An unnamed file in the folder, or one of a new name.
        const bool unnamed = has(call, "O_TMPFILE");
        const bool named = has(call, "\"highscores.dat.tmp") && has(call, "O_EXCL");
        if (has(call, "openat(") && (unnamed || named) && has(call, ") = ")) {
          open_at = i;
          fd = call.substr(call.rfind(") = ") + 4);
        }
      } else if (sync_at == none && has(call, "fsync(" + fd + ")")) {
        sync_at = i;
      } else if (close_at == none && has(call, "close(" + fd + ")")) {
        close_at = i;
      } else if (rename_at == none && has(call, "rename") && has(call, "\"highscores.dat.tmp") &&
                 has(call, "\"highscores.dat\"") && has(call, ") = 0")) {
        rename_at = i;
      } else if (rename_at != none && has(call, "fsync(")) {
        folder_sync_at = i;
        break;
      }
    }
    ASSERT_LT(open_at, calls.size()) << "no temporary file was made";
    EXPECT_LT(sync_at, close_at) << "the temporary file was not flushed before it was closed";
    EXPECT_LT(close_at, rename_at) << "no rename after the temporary file was closed";
    EXPECT_LT(rename_at, folder_sync_at) << "the folder was not flushed after the rename";
  }
}

}  // namespace
