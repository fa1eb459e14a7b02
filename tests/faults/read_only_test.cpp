// In a folder that cannot be written, or on a file system that is full or under a file-size
// limit, the high-score table lives in memory: the game goes on, a name entered goes into
// the table on screen, every write that fails says why in one line on stderr, and the
// folder is left as it was.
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

// The soak bot plays one game in `folder` under `wrapper`, which finds the folder as $d.
ChildRun PlayOneGame(std::vector<std::string> wrapper, const std::string& folder) {
  for (const char* arg : {SOAK_BOT, "--games", "1", "--script", "/dev/null", "--dir"})
    wrapper.push_back(arg);
  wrapper.push_back(folder);
  ChildOptions options;
  options.set_env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "d=" + folder};
  return RunChild(wrapper, options);
}

// The soak bot's one game, as its trace shows it: the table in memory at the end is `table`
// with the game's score inserted under the name BOT.
void ExpectTheGameWentOn(const ChildRun& run, const std::string& parent, const Table& table) {
  const std::string trace_path = parent + "/trace";
  WriteFileText(trace_path, run.out);
  const Trace trace = ReadTrace(trace_path);
  const std::vector<GameSpan> games = FindGames(trace.presents);
  ASSERT_EQ(games.size(), 1u) << run.err;
  const long score = trace.presents[games[0].after].score;
  const auto expected = Inserted(table, score, "BOT");
  ASSERT_EQ(trace.h_lines.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(trace.h_lines[i], "H " + std::to_string(i) + " " + std::to_string(expected[i].first) +
                                    " " + Hex(expected[i].second));
  }
}

// The lines of the program's own on stderr (the soak bot's are left out).
std::vector<std::string> ProgramLines(const std::string& err) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(err))
    if (line.rfind("Brivanta: ", 0) == 0) lines.push_back(line);
  return lines;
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

      const ChildRun run = PlayOneGame(way.wrapper, folder);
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
      ExpectTheGameWentOn(run, parent, table);
      // Without a file: the default table written at start-up and again at the game's end,
      // then the save; with one, the save alone. Each says why it failed.
      const std::string reason = way.as_nobody ? "Permission denied" : "Read-only file system";
      const std::vector<std::string> said = ProgramLines(run.err);
      EXPECT_EQ(said.size(), start.with_file ? 1u : 3u) << run.err;
      for (const std::string& line : said)
        EXPECT_EQ(line, "Brivanta: could not save highscores.dat: " + reason);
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

// The table file is there and holds a table that any game enters; the save after the name
// entry cannot be written. As root the folder is a tmpfs of 64 kB, filled up, in a mount
// namespace of its own; for every user the bot runs under a file-size limit of 0 (without
// SIGXFSZ ignored, the limit would kill it at the save). The wrapper keeps what the folder
// holds afterwards in $d.after (the table) and $d.list (the names).
TEST(FullFileSystemTest, TheSaveSaysWhyAndTheGameGoesOnWithTheOldTableKept) {
  const std::string keep_and_report =
      "\"$@\"; status=$?; cp \"$d/highscores.dat\" \"$d.after\"; ls -A \"$d\" >\"$d.list\"; "
      "exit $status";
  struct Limit {
    const char* name;
    bool needs_root;
    std::vector<std::string> wrapper;
    const char* reason;
  };
  const Limit limits[] = {
      {"a full tmpfs",
       true,
       {"unshare", "--mount", "--propagation", "private", "sh", "-c",
        "mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 97; cp \"$d.table\" "
        "\"$d/highscores.dat\"; "
        "head -c 1048576 /dev/zero >\"$d/filler\" 2>/dev/null; "
        "if ( printf x >\"$d/.probe\" ) 2>/dev/null; then exit 98; fi; rm -f \"$d/.probe\"; " +
            keep_and_report,
        "sh"},
       "No space left on device"},
      // (The bot's output goes through pipes, which no file-size limit holds.)
      {"a file-size limit of 0",
       false,
       {"bash", "-c",
        "cp \"$d.table\" \"$d/highscores.dat\"; ( ulimit -f 0; exec \"$@\" ) 2> >(cat >&2) | cat; "
        "status=${PIPESTATUS[0]}; " +
            keep_and_report.substr(keep_and_report.find("cp ")),
        "bash"},
       "File too large"},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.name);
    if (limit.needs_root && geteuid() != 0) continue;
    const std::string parent = MakeTempFolder("full");
    const std::string folder = parent + "/scores";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const auto table = LowTable();
    WriteFileBytes(folder + ".table", EncodeTable(20, table));
    const ChildRun run = PlayOneGame(limit.wrapper, folder);
    if (run.status == kNoWrapper || run.status == kNotReadOnly) {
      std::printf("skipped %s: not possible on this machine\n", limit.name);
      std::filesystem::remove_all(parent);
      continue;
    }
    std::printf("ran %s\n", limit.name);
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectTheGameWentOn(run, parent, table);
    EXPECT_EQ(ProgramLines(run.err),
              std::vector<std::string>{std::string("Brivanta: could not save highscores.dat: ") +
                                       limit.reason})
        << run.err;
    EXPECT_EQ(ReadFileBytes(folder + ".after"), EncodeTable(20, table));
    const std::vector<std::string> names = Lines(ReadFileText(folder + ".list"));
    EXPECT_TRUE(names == std::vector<std::string>({"filler", "highscores.dat"}) ||
                names == std::vector<std::string>{"highscores.dat"})
        << ReadFileText(folder + ".list");
    std::filesystem::remove_all(parent);
  }
}

}  // namespace
