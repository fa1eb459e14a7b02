#include "game/startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"
#include "game/gamestate.h"
#include "tests/game/fixture.h"
#include "tests/game/score_files.h"

namespace {

TEST(Startup, FixesTheWindowFieldAndShield) {
  BootGame();
  EXPECT_EQ(CurrentAppTitle(), "Brivanta");
  EXPECT_EQ(ScreenWidth(), 1024);
  EXPECT_EQ(ScreenHeight(), 768);
  EXPECT_EQ(fieldwidth, 512);
  EXPECT_EQ(fieldleft, 256);
  EXPECT_EQ(fieldright, 768);
  EXPECT_EQ(screenheight, 768);
  EXPECT_EQ(shield, 2000);
}

// Start-up ran in an empty folder: it leaves the default table there, beside the program.
TEST(Startup, WritesTheDefaultTableWhereThereWasNone) {
  BootGame();
  EXPECT_EQ(ReadFileBytes(TestFolder() + "/highscores.dat"), EncodeTable(20, DefaultTable()));
}

struct QuitCase {
  const char* name;
  void (*before)();
  bool ends;
};

const QuitCase kQuits[] = {
    {"NothingPending", [] {}, false},
    {"EscapeHeld", [] { PushKeyEvent(27, true); }, true},
    {"CloseRequested", [] { PushCloseRequest(); }, true},
    {"EscapeTappedBetweenTwoTests",
     [] {
       PushKeyEvent(27, true);
       PushKeyEvent(27, false);
     },
     false},
    {"OtherKeyHeld", [] { PushKeyEvent(32, true); }, false},
};

void PrintTo(const QuitCase& c, std::ostream* out) {
  *out << c.name;
}

class CheckQuitTest : public ::testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override {
    BootGame();
    ResetKeys();
    CloseRequested();
  }
  void TearDown() override { ResetKeys(); }
};

// Ends the program exactly when asked, and a close request is taken by the test that
// saw it: once Escape is up again, the next test lets the program run on.
TEST_P(CheckQuitTest, EndsOnlyWhenAsked) {
  GetParam().before();
  std::optional<int> ended;
  int result = -1;
  try {
    result = checkquit();
  } catch (const ProgramEnded& e) {
    ended = e.code;
  }
  if (GetParam().ends) {
    EXPECT_EQ(ended, 0);
  } else {
    EXPECT_FALSE(ended.has_value());
    EXPECT_EQ(result, 0);
  }
  PushKeyEvent(27, false);
  EXPECT_EQ(checkquit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Startup, CheckQuitTest, ::testing::ValuesIn(kQuits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
