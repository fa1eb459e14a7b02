// Frame pacing on the virtual clock: the software schedule and the vertical blank.

#include <gtest/gtest.h>

#include <vector>

#include "framework/app/runtime.h"
#include "framework/graphics/display_context.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

// 1000 / 60 ≈ 16.67 ms, so the steps alternate 17, 17, 16. That gives 40 steps of 17 and 20 of 16:
// 680 + 320 = 1000.
TEST(FrameScheduleTest, SixtySlotsTakeOneSecondInSteps16And17) {
  FrameSchedule schedule;
  schedule.Restart(1000);
  double last = 1000;
  int seventeens = 0;
  for (int i = 0; i < 60; ++i) {
    const double slot = schedule.NextSlot(last);  // every frame comes exactly on time
    const double step = slot - last;
    ASSERT_TRUE(step == 16 || step == 17) << "call " << i << " step " << step;
    seventeens += step == 17;
    last = slot;
  }
  EXPECT_EQ(last, 2000);
  EXPECT_EQ(seventeens, 40);
}

// Asked at 5, the first slot is still at 17, so NextSlot waits for it.
TEST(FrameScheduleTest, ALateFrameRestartsTheScheduleFromNow) {
  FrameSchedule schedule;
  schedule.Restart(0);
  EXPECT_EQ(schedule.NextSlot(5), 17);
  // Asked at 120, the slot at 34 has passed: no wait, and the schedule starts at 120.
  EXPECT_EQ(schedule.NextSlot(120), 120);
  EXPECT_EQ(schedule.NextSlot(121), 136);  // the third step of every three is 16 ms
}

// Asked at 30, the frame waits for the scheduled slot 34 + 16 = 50, not 30 + 17.
TEST(FrameScheduleTest, FramesThatComeEarlyKeepTheCadence) {
  FrameSchedule schedule;
  schedule.Restart(0);
  EXPECT_EQ(schedule.NextSlot(0), 17);
  EXPECT_EQ(schedule.NextSlot(17), 34);
  EXPECT_EQ(schedule.NextSlot(30), 50);
}

// TearDown clears the present hook so that a lambda capturing a finished test's locals is never
// called again.
class PacingTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenHeadlessDisplay(); }
  void TearDown() override { SetPresentHook(nullptr); }
};

// On the virtual clock, 60 presents advance exactly 1000 ms. 180 presents reach 3000 ms.
TEST_F(PacingTest, SixtyPresentsTakeOneSecond) {
  const double start = ClockNowMs();
  for (int i = 0; i < 60; ++i) PresentFrame(-1);
  EXPECT_DOUBLE_EQ(ClockNowMs() - start, 1000);
  for (int i = 0; i < 120; ++i) PresentFrame(-1);
  EXPECT_DOUBLE_EQ(ClockNowMs() - start, 3000);
}

TEST_F(PacingTest, ALateFrameIsNotMadeUpFor) {
  PresentFrame(-1);
  PresentFrame(-1);
  // Advancing the virtual clock stands in for a frame's own work.
  AdvanceVirtualClockMs(100);  // a frame that took 100 ms
  const double late = ClockNowMs();
  PresentFrame(-1);
  EXPECT_EQ(ClockNowMs(), late) << "the late present does not wait";
  PresentFrame(-1);
  const double step = ClockNowMs() - late;
  EXPECT_TRUE(step == 16 || step == 17) << step;
}

// The first present at sync 1 aligns to a blank. Each following one waits one refresh of 1000 / 60
// ≈ 16.67 ms.
TEST_F(PacingTest, PresentingAtTheVerticalBlankWaitsOneRefresh) {
  PresentFrame(1);
  for (int i = 0; i < 3; ++i) {
    const double before = ClockNowMs();
    PresentFrame(1);
    EXPECT_NEAR(ClockNowMs() - before, 1000.0 / 60, 0.01);
  }
  // After a long pause the next blank is one period away, not due at once.
  AdvanceVirtualClockMs(500);
  const double before = ClockNowMs();
  PresentFrame(1);
  EXPECT_GT(ClockNowMs() - before, 0);
  EXPECT_LE(ClockNowMs() - before, 1000.0 / 60 + 0.01);
}

// The hook records each present's sync argument and the time at which it ran.
TEST_F(PacingTest, TheHookFollowsEveryPresentWithItsSyncArgument) {
  std::vector<int> syncs;
  std::vector<double> times;
  SetPresentHook([&](int sync) {
    syncs.push_back(sync);
    times.push_back(ClockNowMs());
  });
  const double start = ClockNowMs();
  PresentFrame(-1);
  PresentFrame(1);
  PresentFrame(-1);
  EXPECT_EQ(syncs, (std::vector<int>{-1, 1, -1}));
  ASSERT_EQ(times.size(), 3u);
  EXPECT_GT(times[0], start) << "the hook runs once the frame has waited for its slot";
}

TEST_F(PacingTest, ListenersHearEveryAdvanceOfVirtualTime) {
  // The listener cannot be removed, so the statics make it register only once. This holds even if
  // the test runs again in the same process.
  static double heard = 0;
  static bool listening = false;
  if (!listening) {
    AddVirtualTimeListener([](double ms) {
      if (listening) heard += ms;
    });
    listening = true;
  }
  heard = 0;
  const double start = ClockNowMs();
  for (int i = 0; i < 10; ++i) PresentFrame(-1);
  PresentFrame(1);
  AdvanceVirtualClockMs(7.5);
  // The summed advances must equal the clock's total movement: paced waits, the blank wait and the
  // manual 7.5 ms.
  EXPECT_DOUBLE_EQ(heard, ClockNowMs() - start);
  EXPECT_TRUE(UsingVirtualClock());
}

TEST_F(PacingTest, RunsWithoutDrawingArePacedTheSame) {
  HeadlessOptions no_draw;
  no_draw.draw = false;
  // The options are switched back to the defaults before the check, so a failing expectation does
  // not leave drawing disabled.
  UseHeadless(no_draw);
  const double start = ClockNowMs();
  for (int i = 0; i < 60; ++i) PresentFrame(-1);
  UseHeadless(HeadlessOptions{});
  EXPECT_DOUBLE_EQ(ClockNowMs() - start, 1000);
}

}  // namespace
