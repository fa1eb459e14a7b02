#include "game/title.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/highscores.h"
#include "tests/game/fixture.h"
#include "tests/game/score_files.h"
#include "tests/game/text_lines.h"

namespace {

// The texts of the title screen for a score line and a table, at their layout positions.
std::vector<TextLine> TitleLines(const String& scoreline, const std::vector<String>& rows) {
  std::vector<TextLine> lines = {{"Press space to begin", 20, 20}, {scoreline, 20, 40}};
  for (std::size_t i = 0; i < rows.size(); i++) {
    lines.push_back({rows[i], 760, 130 + 30 * static_cast<int>(i)});
  }
  lines.push_back({"High Scores", 760, 100});
  return lines;
}

std::vector<TextLine> TableLines(const std::vector<String>& rows) {
  std::vector<TextLine> lines = TitleLines("", rows);
  return std::vector<TextLine>(lines.begin() + 2, lines.end());
}

std::vector<String> Rows(const Table& table) {
  std::vector<String> rows;
  char text[64];
  for (std::size_t i = 0; i < table.size(); i++) {
    std::snprintf(text, sizeof text, "%02d:  %s   %d", static_cast<int>(i), table[i].second.c_str(),
                  table[i].first);
    rows.push_back(text);
  }
  return rows;
}

class TitleTest : public ScoreScreenTest {
 protected:
  void SetUp() override {
    ScoreScreenTest::SetUp();
    ResetGameState();
    SetCurrentTable(DefaultTable());
  }

  struct Run {
    int presents = 0;
    std::optional<int> ended;
    std::vector<Picture> pictures;  // one per present, as it was shown
  };
  // The real title loop, until it ends the program or the hook has seen `frames` presents.
  Run RunTitle(int frames, const std::function<void(int n)>& after = nullptr) {
    Run run;
    run.presents = RunFrames(
        [&] {
          try {
            titleloop();
          } catch (const ProgramEnded& e) {
            run.ended = e.code;
          }
        },
        [&](int n, int) {
          run.pictures.push_back(ReadPicture());
          if (after) after(n);
          if (n >= frames) throw StopLoop{};
        });
    return run;
  }
};

TEST(TitleRow, IndexNameAndScoreWithTheirSeparators) {
  const struct {
    int i;
    std::int32_t score;
    String name;
    String row;
  } cases[] = {
      {0, 52000, "---", "00:  ---   52000"},
      {9, 34000, "---", "09:  ---   34000"},
      {10, 32000, "ABC", "10:  ABC   32000"},
      {19, -1, "Z9!", "19:  Z9!   -1"},
      {5, 0, String("\xE9\0A", 3), String("05:  \xE9\0A   0", 12)},
  };
  createscoretable();
  for (const auto& c : cases) {
    hsscores[c.i] = c.score;
    hsnames[c.i] = c.name;
    EXPECT_EQ(titlerow(c.i), c.row) << "row " << c.i;
  }
}

// What the first frame shows, compared with the same texts drawn on their own, and
// checked box by box so that a text out of place names itself.
struct ScreenCase {
  const char* name;
  std::int32_t score;
  Table table;
  String scoreline;
  std::vector<String> rows;  // as they show: characters outside the font take no room
};

Table OddTable() {
  Table table = DefaultTable();
  table[0] = {-1, "ABC"};
  table[1] = {123, String("\xE9XY")};
  return table;
}

std::vector<String> OddRows() {
  std::vector<String> rows = Rows(DefaultTable());
  rows[0] = "00:  ABC   -1";
  rows[1] = "01:  XY   123";
  return rows;
}

const ScreenCase kScreens[] = {
    {"DefaultTableBeforeTheFirstGame", 0, DefaultTable(), "Score: 0", Rows(DefaultTable())},
    {"LastScoreAndAnOddTable", -40, OddTable(), "Score: -40", OddRows()},
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class TitleScreenTest : public TitleTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(TitleScreenTest, FirstFrameShowsTheLayout) {
  const ScreenCase& c = GetParam();
  ASSERT_EQ(c.rows.size(), 20u);
  playerscore = c.score;
  SetCurrentTable(c.table);
  const Run run = RunTitle(1);
  ASSERT_EQ(run.presents, 1);
  EXPECT_FALSE(run.ended.has_value());
  const std::vector<TextLine> lines = TitleLines(c.scoreline, c.rows);
  EXPECT_TRUE(LitOnlyInside(run.pictures[0], lines));
  EXPECT_TRUE(run.pictures[0] == DrawnLines(lines)) << "the title differs from its texts";
}

INSTANTIATE_TEST_SUITE_P(Title, TitleScreenTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The ways out: Escape held or a close request ends the program after the frame is shown;
// a close request made during start-up is kept for the first frame.
struct ExitCase {
  const char* name;
  void (*before)();
  std::optional<int> ended;
  int presents;
};

const ExitCase kExits[] = {
    {"NothingPendingRunsOn", [] {}, std::nullopt, 3},
    {"EscapeHeld", [] { PushKeyEvent(27, true); }, 0, 1},
    {"CloseRequestedDuringStartUp", [] { PushCloseRequest(); }, 0, 1},
    {"EscapeTappedBeforeTheFirstTestIsNotSeen",
     [] {
       PushKeyEvent(27, true);
       PushKeyEvent(27, false);
     },
     std::nullopt, 3},
};

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.name;
}

class TitleExitTest : public TitleTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TitleExitTest, EndsOnlyWhenAsked) {
  GetParam().before();
  const Run run = RunTitle(3);
  EXPECT_EQ(run.ended, GetParam().ended);
  EXPECT_EQ(run.presents, GetParam().presents);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleExitTest, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, IntroPlaysFromTheFirstFrame) {
  ASSERT_TRUE(introsound) << "intro.ogg is missing from the content";
  introchannel = Cue(introsound);
  RunTitle(1);
  EXPECT_TRUE(Playing(introchannel));
}

// Space plays one game. Here the game is ended from the outside after its first frame,
// by heat over the limit, with the score the case gives; then the title goes on.
void EndTheGameWithScore(std::int32_t score) {
  playerheat = maxheat + 1000;
  playerscore = score;
}

TEST_F(TitleTest, ScoreThatDoesNotQualifyShowsTheTableOverTheGamesLastFrame) {
  PushKeyEvent(32, true);
  PushKeyEvent(32, false);
  const Picture clean = DrawnLines(TitleLines("Score: 0", Rows(DefaultTable())));
  const Run run = RunTitle(3, [](int n) {
    if (n == 1) EndTheGameWithScore(500);
  });
  ASSERT_EQ(run.presents, 3);  // the game's first frame, then two title frames
  EXPECT_EQ(playerscore, 500);
  // Over the game's picture: the table and heading in white where they belong ...
  const Picture& after = run.pictures[1];
  for (const TextLine& line : TableLines(Rows(DefaultTable()))) {
    int white = 0;
    for (int y = line.y; y < line.y + 16; y++) {
      for (int x = line.x; x < line.x + 8 * static_cast<int>(line.text.size()); x++) {
        white += after[y * 1024 + x] == 0xFFFFFFFF;
      }
    }
    EXPECT_GT(white, 0) << line.text;
  }
  // ... but not on a cleared screen; the pass after clears it and shows the new score.
  EXPECT_FALSE(after == clean);
  EXPECT_TRUE(run.pictures[2] == DrawnLines(TitleLines("Score: 500", Rows(DefaultTable()))));
}

TEST_F(TitleTest, QualifyingScoreGoesThroughNameEntryAndShowsTheSavedTable) {
  PushKeyEvent(32, true);
  PushKeyEvent(32, false);
  const Run run = RunTitle(4, [](int n) {
    if (n == 1) EndTheGameWithScore(60000);
    if (n == 2) PushKeyEvent(13, true);  // on the name-entry screen
  });
  ASSERT_EQ(run.presents, 4);  // game, name entry, the table over it, the next title frame
  Table table = DefaultTable();
  table.insert(table.begin(), {60000, "AAA"});
  table.pop_back();
  EXPECT_EQ(CurrentTable(), table);
  EXPECT_EQ(ReadFileBytes("highscores.dat"), EncodeTable(20, table));

  std::vector<TextLine> entry = {{"High score!", 468, 220},
                                 {"60000", 492, 240},
                                 {"Please enter your name.", 420, 280},
                                 {"AAA", 500, 310},
                                 {"_  ", 500, 312}};
  for (const TextLine& line : TableLines(Rows(table))) entry.push_back(line);
  EXPECT_TRUE(run.pictures[2] == DrawnLines(entry))
      << "the table does not stand over the name-entry screen";
  EXPECT_TRUE(run.pictures[3] == DrawnLines(TitleLines("Score: 60000", Rows(table))));
  if (introsound) {
    EXPECT_TRUE(Playing(introchannel));
  }
  EXPECT_FALSE(Playing(musicchannel));
}

// Several presses of Space in one frame start one game only.
TEST_F(TitleTest, SeveralSpacePressesStartOneGame) {
  for (int i = 0; i < 3; i++) {
    PushKeyEvent(32, true);
    PushKeyEvent(32, false);
  }
  const Run run = RunTitle(3, [](int n) {
    if (n == 1) EndTheGameWithScore(0);
  });
  ASSERT_EQ(run.presents, 3);
  EXPECT_TRUE(run.pictures[2] == DrawnLines(TitleLines("Score: 0", Rows(DefaultTable()))))
      << "a second game started";
}

}  // namespace
