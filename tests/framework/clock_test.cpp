// The real clock's waits: asleep for most of the wait, and never over before the moment.

#include <gtest/gtest.h>

#include "framework/app/runtime.h"

namespace {

TEST(RealClockTest, AWaitNeverEndsBeforeItsMoment) {
  const bool was_virtual = UsingVirtualClock();
  UseVirtualClock(false);
  Clock& clock = ActiveClock();
  // Far enough to sleep, too near to sleep at all, already past; repeated so that the
  // clock's idea of how late sleeps wake up has settled.
  for (int round = 0; round < 5; ++round) {
    for (const double ahead_ms : {3.0, 0.5, 0.02, -1.0}) {
      const double moment = clock.NowMs() + ahead_ms;
      clock.WaitUntilMs(moment);
      EXPECT_GE(clock.NowMs(), moment) << "a wait of " << ahead_ms << " ms";
    }
  }
  UseVirtualClock(was_virtual);
}

}  // namespace
