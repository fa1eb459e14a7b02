#include "game/nameentry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"
#include "game/highscores.h"
#include "tests/game/fixture.h"
#include "tests/game/score_files.h"
#include "tests/game/text_lines.h"

namespace {

const char kFile[] = "highscores.dat";

// What the player does after a present: the n-th step runs after the n-th present.
using Step = std::function<void()>;

Step Type(const std::string& utf8) {
  return [utf8] { PushTextEvent(utf8); };
}
Step Press(int vk) {
  return [vk] {
    PushKeyEvent(vk, true);
    PushKeyEvent(vk, false);
  };
}
const Step kEnter = Press(13);
const Step kNothing = [] {};

struct EntryRun {
  int presents = 0;
  std::optional<int> ended;
  std::vector<Picture> pictures;
};

// The real name entry. The script running out means the entry never returned: the run
// stops there.
EntryRun RunEntry(int score, const std::vector<Step>& script) {
  EntryRun run;
  run.presents = RunFrames(
      [&] {
        try {
          entername(score);
        } catch (const ProgramEnded& e) {
          run.ended = e.code;
        }
      },
      [&](int n, int) {
        run.pictures.push_back(ReadPicture());
        if (n > static_cast<int>(script.size())) throw StopLoop{};
        script[n - 1]();
      });
  return run;
}

// The table after a new entry went in at `index`; the last entry leaves.
Table Inserted(Table table, int index, std::int32_t score, const String& name) {
  table.insert(table.begin() + index, {score, name});
  table.pop_back();
  return table;
}

class NameEntryTest : public ScoreScreenTest {
 protected:
  void SetUp() override {
    ScoreScreenTest::SetUp();
    // The drawing state a game's last frame leaves: tests before this one may have run
    // single drawing steps that leave their alpha or scale behind.
    SetAlpha(1);
    SetBlend(kBlendMask);
    SetDrawRotation(0);
    SetDrawScale(1, 1);
    ResetKeys();
  }
  // The table as the file holds it now.
  static Table TableInFile() {
    const Table memory = CurrentTable();
    createscoretable();
    loadscores();
    const Table file = CurrentTable();
    SetCurrentTable(memory);
    return file;
  }
};

// Typing: one accepted character a frame replaces the one at the cursor, which wraps from
// the third back to the first; Enter confirms. The score tops the table, so the name
// lands in entry 0.
struct TypingCase {
  const char* name;
  Step before;  // typed during the game, before the entry starts
  std::vector<Step> script;
  String entered;
  int presents;
};

const TypingCase kTyping[] = {
    {"EnterAtOnce", nullptr, {kEnter}, "AAA", 1},
    {"AbcdWrapsOntoTheFirstCharacter",
     nullptr,
     {Type("a"), Type("b"), Type("c"), Type("d"), kEnter},
     "DBC",
     5},
    {"AfterAbcdTheCursorStandsAtTheSecond",
     nullptr,
     {Type("a"), Type("b"), Type("c"), Type("d"), Type("e"), kEnter},
     "DEC",
     6},
    {"SpaceBackspaceAndTabChangeNothing",
     nullptr,
     {Type(" "), Press(8), Press(9), Type("x"), kEnter},
     "XAA",
     5},
    {"DigitsAndPunctuation", nullptr, {Type("7"), Type("~"), Type("\\"), kEnter}, "7~\\", 4},
    {"CharacterOutsideTheSetIsIgnored",
     nullptr,
     {Type("\xC3\xA9"), Type("\x7f"), Type("q"), kEnter},
     "QAA",
     4},
    {"OneCharacterAFrame",
     nullptr,
     {[] {
        PushTextEvent("xy");
        kEnter();
      },
      kNothing, kNothing},
     "XYA",
     3},
    {"TypedDuringTheGameNeverArrives",
     [] {
       PushTextEvent("z");
       kEnter();
       MousePosX();  // the game's last query takes the events in
     },
     {Type("k"), kEnter},
     "KAA",
     2},
};

void PrintTo(const TypingCase& c, std::ostream* out) {
  *out << c.name;
}

class NameTypingTest : public NameEntryTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NameTypingTest, NameGoesIntoTheTableAndTheFile) {
  const TypingCase& c = GetParam();
  WriteFileBytes(kFile, EncodeTable(20, NamedTable()));
  if (c.before) c.before();
  const EntryRun run = RunEntry(60000, c.script);
  EXPECT_FALSE(run.ended.has_value());
  EXPECT_EQ(run.presents, c.presents);
  const Table expected = Inserted(NamedTable(), 0, 60000, c.entered);
  EXPECT_EQ(CurrentTable(), expected);
  EXPECT_EQ(TableInFile(), expected);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameTypingTest, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a score goes: below every entry with the same score, in the table as the file
// holds it, sorted or not.
Table Unsorted() {
  Table table = NamedTable();
  table[0].first = 5000;
  table[1].first = 100;
  table[2].first = 9000;
  for (int i = 3; i < 20; i++) table[i].first = 50;
  return table;
}

struct InsertCase {
  const char* name;
  std::optional<Table> file;  // none: no file
  std::int32_t score;
  int index;  // -1: the score does not qualify
};

const InsertCase kInserts[] = {
    {"AboveTheBestBecomesTheFirst", NamedTable(), 60000, 0},
    {"EqualToEntry5GoesBelowIt", NamedTable(), 42000, 6},
    {"EqualToTheLastTakesItsPlace", NamedTable(), 14000, 19},
    {"OneBelowTheLastOpensNoScreen", NamedTable(), 13999, -1},
    {"OneBelowTheLastWithoutFileWritesTheDefault", std::nullopt, 13999, -1},
    {"UnsortedTableTakesTheFirstLowerEntry", Unsorted(), 3000, 1},
};

void PrintTo(const InsertCase& c, std::ostream* out) {
  *out << c.name;
}

class NameInsertTest : public NameEntryTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(NameInsertTest, ScoreGoesBelowItsEquals) {
  const InsertCase& c = GetParam();
  if (c.file) WriteFileBytes(kFile, EncodeTable(20, *c.file));
  SetCurrentTable(Table(20, {0, "???"}));  // what the file holds counts, not memory
  const EntryRun run = RunEntry(c.score, {kEnter});
  const Table loaded = c.file.value_or(DefaultTable());
  const Table expected = c.index < 0 ? loaded : Inserted(loaded, c.index, c.score, "AAA");
  EXPECT_EQ(run.presents, c.index < 0 ? 0 : 1);
  EXPECT_EQ(CurrentTable(), expected);
  EXPECT_EQ(ReadFileBytes(kFile), EncodeTable(20, expected));
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameInsertTest, ::testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape held or a close request ends the program after the frame is shown; nothing is
// inserted or saved.
struct ExitCase {
  const char* name;
  Step leave;
};

const ExitCase kExits[] = {
    {"EscapeHeld", [] { PushKeyEvent(27, true); }},
    {"CloseRequested", [] { PushCloseRequest(); }},
};

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.name;
}

class NameExitTest : public NameEntryTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(NameExitTest, EndsTheProgramWithoutSaving) {
  const Bytes file = EncodeTable(20, NamedTable());
  WriteFileBytes(kFile, file);
  const EntryRun run = RunEntry(60000, {Type("x"), GetParam().leave, kEnter});
  EXPECT_EQ(run.ended, 0);
  EXPECT_EQ(run.presents, 2);
  EXPECT_EQ(CurrentTable(), NamedTable());
  EXPECT_EQ(ReadFileBytes(kFile), file);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameExitTest, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen: five white lines centred on x 512, the cursor line two pixels under the name.
struct ScreenCase {
  const char* name;
  std::int32_t score;
  std::vector<Step> typed;  // before the frame that is looked at
  std::vector<TextLine> lines;
};

std::vector<TextLine> EntryLines(const String& score, int scoreleft, const String& name,
                                 const String& cursor) {
  return {{"High score!", 468, 220},
          {score, scoreleft, 240},
          {"Please enter your name.", 420, 280},
          {name, 500, 310},
          {cursor, 500, 312}};
}

const ScreenCase kScreens[] = {
    {"FirstFrame", 12345, {}, EntryLines("12345", 492, "AAA", "_  ")},
    {"CursorAtTheSecond", 0, {Type("q")}, EntryLines("0", 508, "QAA", " _ ")},
    {"CursorAtTheThird", -7, {Type("q"), Type("w")}, EntryLines("-7", 504, "QWA", "  _")},
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class NameScreenTest : public NameEntryTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(NameScreenTest, FiveCentredLines) {
  const ScreenCase& c = GetParam();
  Table table = DefaultTable();
  for (auto& entry : table) entry.first = -100;  // every score here qualifies
  WriteFileBytes(kFile, EncodeTable(20, table));
  // A character typed after a present shows in the frame after the next: each frame draws
  // before it takes its character.
  std::vector<Step> script = c.typed;
  script.push_back(kNothing);
  const EntryRun run = RunEntry(c.score, script);
  ASSERT_EQ(run.pictures.size(), c.typed.size() + 2);
  const Picture& shown = run.pictures.back();
  EXPECT_TRUE(LitOnlyInside(shown, c.lines));
  EXPECT_TRUE(shown == DrawnLines(c.lines)) << "the screen differs from its five lines";
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameScreenTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
