#pragma once
// Test support for the game's high-score table: tables as (score, name) pairs set into and
// read from hsscores and hsnames; folders, file bytes and the file's encoding come from
// tests/support.

#include <gtest/gtest.h>

#include <optional>

#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/testing.h"
#include "tests/game/fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"
#include "tests/support/score_file.h"

// The default scores with the distinct names "N00" to "N19", so that moves show.
Table NamedTable();
// hsscores and hsnames as they stand.
Table CurrentTable();
// Puts a table into hsscores and hsnames (both made hscount long first).
void SetCurrentTable(const Table& table);

// The title and name-entry screens: the game booted, a folder of the test's own as the
// working folder for "highscores.dat", and no key, held Escape or close request left for
// the next test.
class ScoreScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootGame();
    CloseRequested();
    folder_.emplace("scores");
  }
  void TearDown() override {
    PushKeyEvent(kKeyEscape, false);
    IsKeyDown(kKeyEscape);
    ResetKeys();
    CloseRequested();
    folder_.reset();
  }

 private:
  std::optional<TempWorkingFolder> folder_;
};
