// The level schedule as a game builds it, checked against the figures it is known by:
// counts, kinds, times, ranges, the waves that repeat and the points that overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "framework/testing.h"

#include "game/kinds.h"
#include "game/objects.h"
#include "game/schedule.h"
#include "tests/game/fixture.h"

namespace {

// A spawn copied as plain values, so whole waves can be compared with `==`.
struct Placement {
  int kind = 0;  // 1..15, 0 when the spawn's kind is none of the fifteen
  int x = 0;
  int offset = 0;
  bool operator==(const Placement&) const = default;
};

struct Wave {
  int time = 0;
  std::vector<Placement> spawns;
  bool operator==(const Wave&) const = default;
};

// Kinds are matched by object identity against `kindnumber(1..15)`. The `kind &&` test means a
// null kind gives 0 even if some `kindnumber` came back null.
int KindNumberOf(const Ref<etype>& kind) {
  for (int n = 1; n <= 15; ++n) {
    if (kind && kind == kindnumber(n)) return n;
  }
  return 0;
}

// Builds the schedule into an empty `waves` and reads it back; waves[0] is wave 1.
std::vector<Wave> BuildAndRead() {
  // `buildschedule` appends, so the list is cleared first to read back only the built waves.
  Clear(waves);
  buildschedule();
  std::vector<Wave> result;
  for (const Ref<wave>& w : *waves) {
    Wave row{w->time, {}};
    for (const Ref<spawn>& s : *w->contain)
      row.spawns.push_back({KindNumberOf(s->enemytype), s->x, s->offset});
    result.push_back(row);
  }
  return result;
}

class ScheduleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootGame(); }
  void SetUp() override { schedule = BuildAndRead(); }
  void TearDown() override { Clear(waves); }

  // Wave numbers start at 1, and `at` throws on a number past the end instead of reading out of
  // range.
  const Wave& WaveNumber(int n) const { return schedule.at(static_cast<std::size_t>(n - 1)); }

  std::vector<Wave> schedule;
};

TEST_F(ScheduleTest, Holds107WavesOf577SpawnsFromFrame100To40300) {
  ASSERT_EQ(schedule.size(), 107u);
  std::size_t spawns = 0;
  for (const Wave& w : schedule) spawns += w.spawns.size();
  EXPECT_EQ(spawns, 577u);
  EXPECT_EQ(schedule.front().time, 100);
  EXPECT_EQ(schedule.back().time, 40300);
}

// Checks the live `waves` rather than the copy, where an unknown kind would only show as 0.
TEST_F(ScheduleTest, EverySpawnRefersToOneOfTheFifteenKindObjects) {
  for (const Ref<wave>& w : *waves) {
    for (const Ref<spawn>& s : *w->contain) {
      EXPECT_NE(KindNumberOf(s->enemytype), 0) << "wave at " << w->time;
    }
  }
}

TEST_F(ScheduleTest, SpawnsPerKindWithTheFirstAndLastWaveHoldingIt) {
  struct Row {
    int kind, spawns, first, last;
  };
  const Row rows[] = {
      {1, 83, 1, 82},    {2, 35, 3, 103},   {3, 98, 2, 99},    {4, 44, 14, 101}, {5, 43, 17, 102},
      {6, 9, 22, 100},   {7, 153, 30, 107}, {8, 21, 38, 93},   {9, 17, 64, 93},  {10, 26, 60, 96},
      {11, 18, 73, 103}, {12, 10, 69, 97},  {13, 11, 94, 100}, {14, 8, 98, 103}, {15, 1, 104, 104},
  };
  ASSERT_EQ(schedule.size(), 107u);
  for (const Row& row : rows) {
    int count = 0, first = 0, last = 0;
    for (int n = 1; n <= 107; ++n) {
      for (const Placement& p : WaveNumber(n).spawns) {
        if (p.kind != row.kind) continue;
        ++count;
        // Wave numbers start at 1, so `first == 0` holds only until the first match.
        if (first == 0) first = n;
        last = n;
      }
    }
    EXPECT_EQ(count, row.spawns) << "kind " << row.kind;
    EXPECT_EQ(first, row.first) << "kind " << row.kind;
    EXPECT_EQ(last, row.last) << "kind " << row.kind;
  }
}

// Four pairs share a time, so the 107 waves have 107 - 4 = 103 distinct times. With `>`, a tie for
// the widest gap keeps the earlier wave.
TEST_F(ScheduleTest, TimesNeverDecreaseAndOnlyFourNeighbourPairsShareOne) {
  ASSERT_EQ(schedule.size(), 107u);
  std::vector<int> sharing;  // the first wave of each pair
  int widest = 0, widest_after = 0;
  for (int n = 2; n <= 107; ++n) {
    const int gap = WaveNumber(n).time - WaveNumber(n - 1).time;
    EXPECT_GE(gap, 0) << "wave " << n;
    if (gap == 0) sharing.push_back(n - 1);
    if (gap > widest) widest = gap, widest_after = n - 1;
  }
  EXPECT_EQ(sharing, (std::vector<int>{3, 30, 32, 94}));
  std::set<int> times;
  for (const Wave& w : schedule) times.insert(w.time);
  EXPECT_EQ(times.size(), 103u);
  EXPECT_EQ(WaveNumber(3).time, 793);
  EXPECT_EQ(WaveNumber(30).time, 12220);
  EXPECT_EQ(WaveNumber(32).time, 12720);
  EXPECT_EQ(WaveNumber(94).time, 34800);
  EXPECT_EQ(widest, 1000);
  EXPECT_EQ(widest_after, 86);
}

TEST_F(ScheduleTest, PositionsAndWaveSizesStayInTheirRanges) {
  // The starting extremes sit outside any real value, so the first spawn replaces them.
  int minx = 1 << 30, maxx = -1, minoffset = 1 << 30, maxoffset = -1;
  std::size_t most = 0;
  std::vector<int> largest;
  std::map<int, int> singles;  // wave number -> its one kind
  for (int n = 1; n <= static_cast<int>(schedule.size()); ++n) {
    const Wave& w = WaveNumber(n);
    for (const Placement& p : w.spawns) {
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
      minoffset = std::min(minoffset, p.offset), maxoffset = std::max(maxoffset, p.offset);
    }
    EXPECT_GE(w.spawns.size(), 1u) << "wave " << n;
    // A new largest size clears `largest`, and the next line then adds this wave, so `largest`
    // ends up holding every wave that ties the maximum.
    if (w.spawns.size() > most) most = w.spawns.size(), largest.clear();
    if (w.spawns.size() == most) largest.push_back(n);
    if (w.spawns.size() == 1) singles[n] = w.spawns[0].kind;
  }
  EXPECT_EQ(minx, 45);
  EXPECT_EQ(maxx, 450);
  EXPECT_EQ(minoffset, 0);
  EXPECT_EQ(maxoffset, 220);
  EXPECT_EQ(most, 15u);
  EXPECT_EQ(largest, std::vector<int>{96});
  EXPECT_EQ(singles, (std::map<int, int>{{14, 4}, {22, 6}, {73, 11}, {94, 13}, {104, 15}}));
}

TEST_F(ScheduleTest, LoneEnemiesStandJustRightOfTheFieldsMiddle) {
  ASSERT_EQ(schedule.size(), 107u);
  EXPECT_EQ(WaveNumber(104), (Wave{40000, {{15, 261, 23}}}));
  for (int n : {14, 22, 94, 104}) EXPECT_EQ(WaveNumber(n).spawns[0].x, 261) << "wave " << n;
  EXPECT_EQ(WaveNumber(15).spawns[0].kind, 4);
  EXPECT_EQ(WaveNumber(15).spawns[0].x, 261);
}

// Each wave is two columns 30 apart at offsets 0, 30 and 60, six spawns, with the left column
// moving right by 100 per wave. A multiset ignores order but keeps duplicates.
TEST_F(ScheduleTest, TheLastThreeWavesAreTwoColumnsOfKind7) {
  ASSERT_EQ(schedule.size(), 107u);
  const struct {
    int wave, time, leftx;
  } rows[] = {{105, 40100, 120}, {106, 40200, 220}, {107, 40300, 320}};
  for (const auto& row : rows) {
    const Wave& w = WaveNumber(row.wave);
    EXPECT_EQ(w.time, row.time);
    std::multiset<std::pair<int, int>> points;
    for (const Placement& p : w.spawns) {
      EXPECT_EQ(p.kind, 7) << "wave " << row.wave;
      points.insert({p.x, p.offset});
    }
    std::multiset<std::pair<int, int>> expected;
    for (int offset : {0, 30, 60}) {
      expected.insert({row.leftx, offset});
      expected.insert({row.leftx + 30, offset});
    }
    EXPECT_EQ(points, expected) << "wave " << row.wave;
  }
}

TEST_F(ScheduleTest, RepeatedWavesCopyTheirOriginalExactly) {
  ASSERT_EQ(schedule.size(), 107u);
  const std::pair<int, int> repeats[] = {{5, 3},   {11, 3},  {4, 3},   {77, 8},  {78, 9},
                                         {26, 23}, {27, 23}, {51, 30}, {52, 45}, {57, 45},
                                         {79, 58}, {97, 80}, {92, 83}, {91, 84}};
  // Each pair is (copy, original), and the whole spawn list must match in order.
  for (auto [copy, original] : repeats) {
    EXPECT_EQ(WaveNumber(copy).spawns, WaveNumber(original).spawns)
        << "wave " << copy << " against " << original;
  }
}

TEST_F(ScheduleTest, SomeWavesPutTwoKindsOnOnePoint) {
  ASSERT_EQ(schedule.size(), 107u);
  const struct {
    int wave, x, offset, first, second;
  } pairs[] = {{12, 380, 0, 2, 3}, {21, 380, 0, 5, 3}, {21, 450, 0, 3, 1}, {37, 380, 0, 5, 4},
               {40, 380, 0, 5, 4}, {43, 380, 0, 8, 7}, {47, 380, 0, 8, 4}};
  for (const auto& pair : pairs) {
    std::vector<int> kinds;
    // Kinds are gathered in spawn order, so each expected pair also fixes which kind comes first.
    for (const Placement& p : WaveNumber(pair.wave).spawns) {
      if (p.x == pair.x && p.offset == pair.offset) kinds.push_back(p.kind);
    }
    EXPECT_EQ(kinds, (std::vector<int>{pair.first, pair.second})) << "wave " << pair.wave;
  }
}

// A second build must read back equal, yet its first wave is a different object, so each build
// makes new records.
TEST_F(ScheduleTest, EveryBuildIsTheSameAndMakesNewObjects) {
  const Ref<wave> first = ListFirst(waves);
  const std::vector<Wave> again = BuildAndRead();
  EXPECT_EQ(again, schedule);
  EXPECT_NE(ListFirst(waves), first);
}

// A wave queued beforehand stays first, and the build adds its 107 behind it, making 108.
TEST_F(ScheduleTest, BuildingAppendsBehindWhatIsQueued) {
  Clear(waves);
  wave::add(7);
  buildschedule();
  ASSERT_EQ(ListCount(waves), 108u);
  EXPECT_EQ(ListFirst(waves)->time, 7);
}

}  // namespace
