// The soak: soak-bot plays twenty whole games back to back on the real program (headless, no
// drawing) and writes down its input; brivanta-replay then plays that script again. Under
// the sanitizer build both runs must end with no leak and no error report, every game must
// end and leave nothing behind but explosion bursts, and the replay must retrace the games
// present for present.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"
#include "tests/support/replay_trace.h"

namespace {

// Passed to soak-bot as --games, and also the number of games FindGames must find in its trace.
constexpr int kGames = 20;
constexpr long kScheduleEnd = 43660;  // a game that gets past this frame has been won

struct SoakRun {
  std::string name;
  std::string folder;
  int status = -1;
  std::string err;
  double seconds = 0;
  Trace trace;
};

// Runs the command through the shell with stdout and stderr sent to files named after the run
// inside its folder; the stdout file is parsed as the trace.
SoakRun RunInFolder(const std::string& name, const std::string& folder,
                    const std::string& command) {
  SoakRun run;
  run.name = name;
  run.folder = folder;
  const std::string out = folder + "/" + name + ".out", err = folder + "/" + name + ".err";
  const auto start = std::chrono::steady_clock::now();
  const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A normal exit keeps its code; a death by signal becomes 128 plus the signal number, as shells
  // report it, so an abort (signal 6) gives 134 and fails the status checks.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.err = ReadFileText(err);
  run.trace = ReadTrace(out);
  return run;
}

class SoakTest : public ::testing::Test {
 protected:
  // Both programs run once for the whole suite, and in this order: the replay reads the script the
  // bot writes. Each run has its own folder, so each starts from its own high score file.
  static void SetUpTestSuite() {
    const std::string bot_folder = MakeTempFolder("soak"), replay_folder = MakeTempFolder("soak");
    ASSERT_FALSE(bot_folder.empty() || replay_folder.empty());
    script_ = bot_folder + "/soak.script";
    // Heap-allocated statics, so every test sees the same two runs; TearDownTestSuite deletes
    // them.
    bot_ = new SoakRun(RunInFolder("bot", bot_folder,
                                   std::string(SOAK_BOT) + " --games " + std::to_string(kGames) +
                                       " --script '" + script_ + "' --dir '" + bot_folder + "'"));
    replay_ = new SoakRun(RunInFolder(
        "replay", replay_folder,
        std::string(BRIVANTA_REPLAY) + " '" + script_ + "' --dir '" + replay_folder + "'"));
    Report();
  }

  static void TearDownTestSuite() {
    // The folders are removed only when every test passed; otherwise their paths are printed so
    // the outputs can be inspected.
    if (::testing::UnitTest::GetInstance()->Passed()) {
      std::filesystem::remove_all(bot_->folder);
      std::filesystem::remove_all(replay_->folder);
    } else {
      std::printf("soak: runs kept in %s and %s\n", bot_->folder.c_str(), replay_->folder.c_str());
    }
    delete bot_;
    delete replay_;
  }

  static void Report() {
    const std::vector<GameSpan> games = FindGames(bot_->trace.presents);
    long frames = 0;
    int won = 0;
    for (const GameSpan& g : games) {
      frames += g.frames;
      // A game is counted as won when it lasts more than kScheduleEnd frames; the score shown is
      // the one on the present after the game ends.
      if (g.frames > kScheduleEnd) ++won;
    }
    std::printf(
        "soak: %zu games (%d through the whole schedule), %ld frames of play, %zu presents\n",
        games.size(), won, frames, bot_->trace.presents.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
      const Present& after = bot_->trace.presents[games[i].after];
      std::printf("soak: game %zu: %ld frames, score %ld\n", i + 1, games[i].frames, after.score);
    }
    std::printf("soak: bot run %.1f s, replay %.1f s\n", bot_->seconds, replay_->seconds);
  }

  static std::string script_;
  static SoakRun* bot_;
  static SoakRun* replay_;
};

std::string SoakTest::script_;
SoakRun* SoakTest::bot_ = nullptr;
SoakRun* SoakTest::replay_ = nullptr;

TEST_F(SoakTest, BothRunsEndNormallyWithoutAnySanitizerReport) {
  for (const SoakRun* run : {bot_, replay_}) {
    SCOPED_TRACE(run->name);
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->trace.x_line, "X 0");
    EXPECT_EQ(run->trace.h_lines.size(), 20u);
    // The streamed message is evaluated only on failure, so front() is called only when the list
    // is not empty.
    EXPECT_TRUE(run->trace.malformed.empty()) << run->trace.malformed.front();
    for (const char* report : {"Sanitizer", "runtime error", "leak"}) {
      EXPECT_EQ(run->err.find(report), std::string::npos) << run->err;
    }
  }
}

TEST_F(SoakTest, EveryGameEndsAndLeavesOnlyBurstsBehind) {
  const std::vector<Present>& presents = bot_->trace.presents;
  const std::vector<GameSpan> games = FindGames(presents);
  ASSERT_EQ(games.size(), static_cast<std::size_t>(kGames)) << bot_->err;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const Present& after = presents[games[i].after];
    SCOPED_TRACE("game " + std::to_string(i + 1) + ", present " + std::to_string(after.number));
    // More than one frame, so a game that ends the moment it starts does not pass.
    EXPECT_GT(games[i].frames, 1);
    // At the present after each game, waves, enemies, shots and particles must all read zero.
    EXPECT_EQ(after.waves, 0);
    EXPECT_EQ(after.enemies, 0);
    EXPECT_EQ(after.shots, 0);
    EXPECT_EQ(after.particles, 0);
    EXPECT_GE(after.score, 0);
  }
}

TEST_F(SoakTest, TheWrittenScriptReplaysTheSameGamesPresentForPresent) {
  const std::vector<std::string>& played = bot_->trace.p_lines;
  const std::vector<std::string>& replayed = replay_->trace.p_lines;
  ASSERT_FALSE(played.empty());
  std::size_t i = 0;
  while (i < played.size() && i < replayed.size() && played[i] == replayed[i]) ++i;
  ASSERT_EQ(i, played.size()) << "first difference at present " << i + 1 << ":\n  "
                              << played[std::min(i, played.size() - 1)] << "\n  "
                              << (i < replayed.size() ? replayed[i] : "(no more presents)");
  // A replay with extra presents after matching all of the bot's passes the check above, but it
  // fails here.
  EXPECT_EQ(replayed.size(), played.size());
  EXPECT_EQ(replay_->trace.h_lines, bot_->trace.h_lines);
}

// The table after twenty games of name entries: the file both runs leave is the table that
// they print, 141 bytes, record for record.
TEST_F(SoakTest, BothRunsLeaveTheTableTheyPrintInTheFile) {
  for (const SoakRun* run : {bot_, replay_}) {
    SCOPED_TRACE(run->name);
    const std::string file = ReadFileText(run->folder + "/highscores.dat");
    // One count byte followed by 20 records of 7 bytes: 1 + 140 = 141.
    ASSERT_EQ(file.size(), 141u);
    EXPECT_EQ(file[0], 20);
    ASSERT_EQ(run->trace.h_lines.size(), 20u);
    for (int i = 0; i < 20; ++i) {
      const unsigned char* record = reinterpret_cast<const unsigned char*>(file.data()) + 1 + 7 * i;
      // The first four bytes of a record are a little-endian score. The top byte is widened to
      // unsigned before the shift by 24, so a byte of 0x80 or more does not shift into the sign
      // bit of int. For example, bytes 10 27 00 00 (hex) give 0x2710 = 10000.
      const std::int32_t score =
          static_cast<std::int32_t>(record[0] | record[1] << 8 | record[2] << 16 |
                                    static_cast<std::uint32_t>(record[3]) << 24);
      char name[7];
      // The three name bytes are printed as six uppercase hex digits, which is how the H lines
      // print names: "ABC" becomes 414243.
      std::snprintf(name, sizeof name, "%02X%02X%02X", record[4], record[5], record[6]);
      EXPECT_EQ(run->trace.h_lines[i],
                "H " + std::to_string(i) + " " + std::to_string(score) + " " + name);
    }
  }
}

}  // namespace
