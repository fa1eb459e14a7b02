// Whole-program runs through brivanta-replay: the real program, headless, on the virtual
// clock, driven by input scripts.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/replay/replay_runner.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"
#include "tests/support/score_file.h"

namespace {

const char kStartGame[] = "2 key 32 down\n3 key 32 up\n";

// The default table as the H lines print it.
std::string DefaultRow(int i) {
  return "H " + std::to_string(i) + " " + std::to_string((19 - i) * 2000 + 14000) + " 2D2D2D";
}

// The first present after the game has ended: the title loop shows again with empty lists
// while `frame` stands still.
long FirstTitlePresentAfterGame(const ReplayResult& r) {
  for (std::size_t i = 10; i + 1 < r.presents.size(); ++i) {
    const std::string& p = r.presents[i];
    if (FieldNumber(p, "frame") > 0 && FieldNumber(p, "waves") == 0 &&
        FieldNumber(p, "enemies") == 0 && Field(p, "sync") == "-1" &&
        FieldNumber(r.presents[i + 1], "frame") == FieldNumber(p, "frame")) {
      return static_cast<long>(i) + 1;
    }
  }
  return -1;
}

// A table of "ZZZ" entries from 100000 down in steps of 1000, the last one replaced.
void WriteTable(const std::string& dir, int last_score) {
  Table table;
  for (int i = 0; i < 20; ++i) table.emplace_back(i == 19 ? last_score : 100000 - i * 1000, "ZZZ");
  WriteFileBytes(dir + "/highscores.dat", EncodeTable(20, table));
}

}  // namespace

TEST(ReplayScriptTest, MalformedLinesAreReportedWithTheirNumberBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* where;
  };
  for (const Case& c :
       {Case{"# fine\n\n5 key 256 down\n", "line 3"}, Case{"x key 1 down\n", "line 1"},
        Case{"5 jump\n", "line 1"}, Case{"1 key 65 down\n5 button 4 down\n", "line 2"},
        Case{"5 mouse 10\n", "line 1"}, Case{"5 key 65 sideways\n", "line 1"},
        Case{"7 end\n6 key 65 down\n", "line 2"}}) {
    const std::string dir = MakeTempFolder("replay-test");
    ReplayResult r = RunReplay(c.script, dir);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << c.script;
  }
}

// Whatever keeps the tool from doing what it was asked ends the run with one short line on
// stderr and a status other than 0.
TEST(ReplayToolTest, EveryErrorEndsTheRunWithOneLineAndAFailingStatus) {
  struct Case {
    const char* what;
    std::string script;     // written to $D/input.script
    std::string arguments;  // the tool's, $D standing for the case's folder
    std::string says;       // in the line
  };
  const std::string game = std::string(kStartGame) + "50 end\n";
  const std::string script = "'$D/input.script' --dir '$D'";
  std::vector<Case> cases = {
      {"a folder as the script", "", "'$D' --dir '$D'", "cannot read $D: Is a directory"},
      {"a script that fails while read", "", "/proc/self/mem --dir '$D'", "Input/output error"},
      {"an audio file that cannot be written", game, script + " --audio /dev/full",
       "cannot write /dev/full: No space left on device"},
      {"a short trace that cannot be written", game, script + " >/dev/full",
       "cannot write the trace: No space left on device"},
      {"a long trace that cannot be written", std::string(kStartGame) + "3000 end\n",
       script + " --objects >/dev/full", "cannot write the trace: No space left on device"},
      {"a count that starts with a NUL byte",
       std::string("\0"
                   "5 end\n",
                   7),
       script, "line 1: expected a present count"},
      {"an unknown word of ten megabytes", "5 " + std::string(10000000, 'x') + "\n", script,
       "line 1: unknown event '" + std::string(40, 'x') + "...'"},
  };
  // (Root reads whatever the permission bits say.)
  if (geteuid() != 0)
    cases.push_back({"an unreadable script", game, script + " #unreadable", "Permission denied"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = MakeTempFolder("replay-test");
    const auto in_folder = [&dir](std::string text) {
      for (std::size_t at; (at = text.find("$D")) != std::string::npos;) text.replace(at, 2, dir);
      return text;
    };
    std::ofstream(dir + "/input.script", std::ios::binary) << c.script;
    if (c.arguments.find("#unreadable") != std::string::npos)
      chmod((dir + "/input.script").c_str(), 0);
    const ReplayResult r = RunReplayCommand(in_folder(c.arguments), dir);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find(in_folder(c.says)), std::string::npos) << r.err.substr(0, 500);
    EXPECT_LT(r.err.size(), 200u);
    std::filesystem::remove_all(dir);
  }
}

// Without --dir the high scores go to a folder of the tool's own, removed at the end.
TEST(ReplayToolTest, WithoutDirItsTemporaryFolderIsRemoved) {
  const std::string dir = MakeTempFolder("replay-test");
  std::filesystem::create_directory(dir + "/tmp");
  std::ofstream(dir + "/input.script", std::ios::binary) << kStartGame << "50 end\n";
  setenv("TMPDIR", (dir + "/tmp").c_str(), 1);
  const ReplayResult r = RunReplayCommand("'" + dir + "/input.script'", dir);
  unsetenv("TMPDIR");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.table.size(), 20u);
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/tmp"));
  std::filesystem::remove_all(dir);
}

TEST(ReplayTest, EndAtZeroRunsStartUpOnlyAndPrintsTheDefaultTable) {
  const std::string dir = MakeTempFolder("replay-test");
  ReplayResult r = RunReplay("   # start-up only\n0 end\n", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.presents.empty());
  ASSERT_EQ(r.table.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.table[i], DefaultRow(i));
  EXPECT_EQ(r.exit_line, "X 0");
  EXPECT_EQ(ReadFileText(dir + "/highscores.dat").size(), 141u);  // written by start-up
}

TEST(ReplayTest, EscapeAndCloseEndTheProgramAfterTheirPresent) {
  struct Case {
    const char* script;
    std::size_t presents;
  };
  for (const Case& c :
       {Case{"10 key 27 down\n", 10}, Case{"0 close\n", 1}, Case{"4 close\n50 end\n", 4}}) {
    ReplayResult r = RunReplay(c.script, MakeTempFolder("replay-test"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.presents.size(), c.presents) << c.script;
    EXPECT_EQ(r.exit_line, "X 0") << c.script;
  }
}

TEST(ReplayTest, PauseHoldsTheFrameCounterAndPresentsAtTheVerticalBlank) {
  const std::string script = std::string(kStartGame) +
                             "50 key 80 down\n51 key 80 up\n"
                             "90 key 80 down\n91 key 80 up\n"
                             "120 end\n";
  ReplayResult r = RunReplay(script, MakeTempFolder("replay-test"));
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.presents.size(), 120u);
  const long paused_at = FieldNumber(r.presents[49], "frame");
  int paused_presents = 0;
  for (const std::string& p : r.presents) {
    if (Field(p, "sync") != "1") continue;
    ++paused_presents;
    EXPECT_EQ(FieldNumber(p, "frame"), paused_at);
  }
  EXPECT_GE(paused_presents, 39);
  // Play goes on from the frame it stopped at.
  EXPECT_EQ(FieldNumber(r.presents.back(), "frame"), paused_at + (120 - 50 - paused_presents));
}

// Nobody at the controls: the enemies' shots heat the ship until the game is lost; the title
// comes back with the score 0, and the table, which 0 does not reach, stays as it was.
TEST(ReplayWholeGameTest, AGameLeftAloneIsLostAndLeavesTheTableAlone) {
  const std::string dir = MakeTempFolder("replay-test");
  ReplayResult r = RunReplay(std::string(kStartGame) + "50000 end\n", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const long back = FirstTitlePresentAfterGame(r);
  ASSERT_GT(back, 0) << "the game never ended";
  const std::string& last_frame = r.presents[back - 2];
  EXPECT_EQ(FieldNumber(r.presents[back - 1], "score"), 0);
  EXPECT_GT(FieldNumber(last_frame, "heat"), 1400 - 200);
  EXPECT_LT(FieldNumber(last_frame, "frame"), 43660);  // lost, not won
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.table[i], DefaultRow(i));
}

// A table whose last entry is 0 lets any score in: the name typed after the game goes in at
// the last rank (no entry is strictly lower), in memory and in the file.
TEST(ReplayWholeGameTest, AQualifyingGameTakesTheTypedNameIntoTheTable) {
  const std::string probe_dir = MakeTempFolder("replay-test");
  WriteTable(probe_dir, 0);
  ReplayResult probe = RunReplay(std::string(kStartGame) + "50000 end\n", probe_dir);
  const long back = FirstTitlePresentAfterGame(probe);
  ASSERT_GT(back, 0);
  // Without a name the entry screen stays up; the probe's first "title" present is in fact
  // the entry screen's. Type there.
  const long at = back + 5;
  const std::string dir = MakeTempFolder("replay-test");
  WriteTable(dir, 0);
  const std::string script = std::string(kStartGame) + std::to_string(at) + " text abc\n" +
                             std::to_string(at + 5) + " key 13 down\n" + std::to_string(at + 6) +
                             " key 13 up\n" + std::to_string(at + 20) + " end\n";
  ReplayResult r = RunReplay(script, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.table.size(), 20u);
  EXPECT_EQ(r.table[19], "H 19 0 414243");
  EXPECT_EQ(r.table[18], "H 18 82000 5A5A5A");
  const std::string file = ReadFileText(dir + "/highscores.dat");
  ASSERT_EQ(file.size(), 141u);
  EXPECT_EQ(file.substr(1 + 7 * 19), std::string("\0\0\0\0ABC", 7));
}

TEST(ReplayGoldenTest, AScriptedGameReplaysToItsCommittedTrace) {
  const std::string golden_dir = std::string(BRIVANTA_SOURCE_DIR) + "/tests/replay/golden";
  const std::string script = ReadFileText(golden_dir + "/battle.script");
  ASSERT_FALSE(script.empty());
  ReplayResult r = RunReplay(script, MakeTempFolder("replay-test"));
  ASSERT_EQ(r.status, 0) << r.err;
  if (std::getenv("BRIVANTA_UPDATE_GOLDEN")) {
    std::ofstream(golden_dir + "/battle.trace", std::ios::binary) << r.out;
  }
  const std::string expected = ReadFileText(golden_dir + "/battle.trace");
  ASSERT_FALSE(expected.empty()) << "run with BRIVANTA_UPDATE_GOLDEN=1 to record the trace";
  EXPECT_TRUE(r.out == expected)
      << "the trace differs from tests/replay/golden/battle.trace: a rule has changed "
         "(diff the two; rerun with BRIVANTA_UPDATE_GOLDEN=1 if the change is intended)";
}

// Every object of every frame, twice over: the same input gives the same game.
TEST(ReplayGoldenTest, TheSameScriptGivesTheSameGameObjectForObject) {
  const std::string script =
      ReadFileText(std::string(BRIVANTA_SOURCE_DIR) + "/tests/replay/golden/battle.script");
  ReplayResult first = RunReplay(script, MakeTempFolder("replay-test"), "--objects");
  ReplayResult second = RunReplay(script, MakeTempFolder("replay-test"), "--objects");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_GT(first.out.size(), first.presents.size() * 60);  // objects were printed
  EXPECT_TRUE(first.out == second.out);
}

// --audio: the mixer's output of the whole run, a WAV file as long as the run, the same for
// the same script, under the mix bus ceiling, and the game itself unchanged by the writing.
TEST(ReplayGoldenTest, TheAudioFileHoldsTheWholeRunsMix) {
  const std::string golden_dir = std::string(BRIVANTA_SOURCE_DIR) + "/tests/replay/golden";
  const std::string script = ReadFileText(golden_dir + "/battle.script");
  const std::string dir = MakeTempFolder("replay-test");
  ReplayResult first = RunReplay(script, dir, "--audio '" + dir + "/first.wav'");
  ReplayResult second = RunReplay(script, dir, "--audio '" + dir + "/second.wav'");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.out == ReadFileText(golden_dir + "/battle.trace"));
  const std::string wav = ReadFileText(dir + "/first.wav");
  EXPECT_TRUE(wav == ReadFileText(dir + "/second.wav"));

  ASSERT_GE(wav.size(), 44u);
  auto little = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= std::uint32_t{static_cast<unsigned char>(wav[at + i])} << (8 * i);
    return v;
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(little(4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(little(20, 2), 1u);      // PCM
  EXPECT_EQ(little(22, 2), 2u);      // stereo
  EXPECT_EQ(little(24, 4), 44100u);  // frames a second
  EXPECT_EQ(little(34, 2), 16u);     // bits a sample
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(little(40, 4), wav.size() - 44);

  // One 60th of a second of sound a present, within a present.
  const long frames = static_cast<long>(wav.size() - 44) / 4;
  const long presents = static_cast<long>(first.presents.size());
  EXPECT_NEAR(frames, presents * 735, 735);
  int loudest = 0;
  for (std::size_t at = 44; at + 1 < wav.size(); at += 2) {
    loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(little(at, 2))));
  }
  EXPECT_GT(loudest, 1000);
  EXPECT_LE(loudest, 29203);  // the mix bus ceiling, -1 dBFS
  EXPECT_NE(first.err.find("frames of audio"), std::string::npos) << first.err;
}
