// In a folder that cannot be written, the high-score table lives in memory: the game goes
// on, a name entered goes into the table on screen, and the folder is left as it was.
//
// A root user writes through folder permissions, so as root the folder is made read-only by
// a read-only bind mount in a mount namespace of its own, and separately the run is made as
// user nobody; other users just take away the write permission. A way that this machine
// does not allow is skipped with a message.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"
#include "tests/support/replay_trace.h"
#include "tests/support/score_file.h"

namespace {

constexpr int kNotReadOnly = 98;  // the wrapper could write into the folder
constexpr int kNoWrapper = 97;    // the wrapper could not be set up

// The shell steps shared by every way: refuse to run when the folder takes a write.
const char kProbeThenRun[] =
    "if ( : > \"$d/.probe\" ) 2>/dev/null; then rm -f \"$d/.probe\"; exit 98; fi; exec \"$@\"";

struct Way {
  const char* name;
  bool needs_root;
  bool as_nobody;
  // The command that runs the rest of the arguments with folder $d read-only.
  std::vector<std::string> wrapper;
  // A command that succeeds only where the wrapper's tools work at all (a mount namespace
  // cannot be made inside a chroot, for one); empty when there is nothing to try.
  std::vector<std::string> usable;
};

std::vector<Way> Ways() {
  const std::string probe = kProbeThenRun;
  return {
      {"a read-only bind mount",
       true,
       false,
       {"unshare", "--mount", "--propagation", "private", "sh", "-c",
        "mount --bind \"$d\" \"$d\" && mount -o remount,bind,ro \"$d\" || exit 97; " + probe, "sh"},
       {"unshare", "--mount", "--propagation", "private", "true"}},
      {"user nobody in a folder without write permission",
       true,
       true,
       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "sh", "-c", probe, "sh"},
       {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "true"}},
      {"a folder without write permission", false, true, {"sh", "-c", probe, "sh"}, {}},
  };
}

// The table the name entry leaves: `score` under `name` after every entry with a score at
// least as high, the last entry falling out; unchanged when the score does not qualify.
Table Inserted(Table table, long score, const std::string& name) {
  if (score < table.back().first) return table;
  std::size_t at = 0;
  while (at < table.size() - 1 && table[at].first >= score) ++at;
  table.insert(table.begin() + static_cast<long>(at), {static_cast<std::int32_t>(score), name});
  table.pop_back();
  return table;
}

std::string Hex(const std::string& s) {
  std::string out;
  char byte[3];
  for (unsigned char c : s) {
    std::snprintf(byte, sizeof byte, "%02X", c);
    out += byte;
  }
  return out;
}

// A table whose last score is 0, so that any game qualifies.
Table LowTable() {
  Table table;
  for (int i = 0; i < 20; ++i)
    table.push_back({(19 - i) * 50, "R" + std::string(1, 'A' + i) + "!"});
  return table;
}

TEST(ReadOnlyFolderTest, TheTableStaysInMemoryAndTheFolderUntouched) {
  struct Start {
    const char* what;
    bool with_file;
  };
  const Start starts[] = {{"no table file", false}, {"a table file", true}};
  const bool root = geteuid() == 0;
  int ways_run = 0;
  for (const Way& way : Ways()) {
    if (way.needs_root != root) continue;
    if (!way.usable.empty() && RunChild(way.usable).status != 0) {
      std::printf("skipped %s: not allowed on this machine\n", way.name);
      continue;
    }
    for (const Start& start : starts) {
      SCOPED_TRACE(std::string(way.name) + ", " + start.what);
      // The folder sits in a parent that user nobody may enter.
      const std::string parent = MakeTempFolder("read-only");
      const std::string folder = parent + "/scores";
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      chmod(parent.c_str(), 0755);
      const auto table = start.with_file ? LowTable() : DefaultTable();
      if (start.with_file) WriteFileBytes(folder + "/highscores.dat", EncodeTable(20, table));
      // The table file is read-only too: a writable one in a read-only folder is saved in
      // place.
      if (way.as_nobody) {
        chmod(folder.c_str(), 0555);
        if (start.with_file) chmod((folder + "/highscores.dat").c_str(), 0444);
      }

      std::vector<std::string> command = way.wrapper;
      for (const char* arg : {SOAK_BOT, "--games", "1", "--script", "/dev/null", "--dir"})
        command.push_back(arg);
      command.push_back(folder);
      ChildOptions options;
      options.set_env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "d=" + folder};
      const ChildRun run = RunChild(command, options);
      chmod(folder.c_str(), 0755);
      if (run.status == kNoWrapper || run.status == kNotReadOnly || run.status == 127) {
        std::printf("skipped %s: %s\n", way.name,
                    run.status == kNotReadOnly ? "the folder could still be written"
                                               : "not allowed on this machine");
        std::filesystem::remove_all(parent);
        break;
      }
      if (start.with_file) ++ways_run;
      std::printf("ran %s, %s\n", way.name, start.what);
      EXPECT_EQ(run.status, 0) << run.err;

      const std::string trace_path = parent + "/trace";
      {
        std::FILE* out = std::fopen(trace_path.c_str(), "wb");
        std::fwrite(run.out.data(), 1, run.out.size(), out);
        std::fclose(out);
      }
      const Trace trace = ReadTrace(trace_path);
      const std::vector<GameSpan> games = FindGames(trace.presents);
      ASSERT_EQ(games.size(), 1u) << run.err;
      const long score = trace.presents[games[0].after].score;
      const auto expected = Inserted(table, score, "BOT");
      ASSERT_EQ(trace.h_lines.size(), 20u);
      for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(trace.h_lines[i], "H " + std::to_string(i) + " " +
                                        std::to_string(expected[i].first) + " " +
                                        Hex(expected[i].second));
      }
      // Nothing written, nothing left behind.
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
      if (start.with_file) {
        ASSERT_EQ(left, std::vector<std::string>{"highscores.dat"});
        EXPECT_EQ(ReadFileBytes(folder + "/highscores.dat"), EncodeTable(20, table));
      } else {
        EXPECT_TRUE(left.empty()) << left.front();
      }
      std::filesystem::remove_all(parent);
    }
  }
  if (ways_run == 0) GTEST_SKIP() << "no way to make a folder read-only for this user here";
}

}  // namespace
