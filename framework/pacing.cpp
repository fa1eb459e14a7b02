#include "framework/pacing.h"

void FrameSchedule::Restart(double now_ms) {
  scheduled_ms_ = now_ms;
  started_ = true;
}

double FrameSchedule::NextSlot(double now_ms) {
  if (!started_) Restart(now_ms);
  // Two calls in every three take 17 ms: 40 of 60 calls, 20 x 16 + 40 x 17 = 1000.
  const int step = (call_ % 3 == 2) ? 16 : 17;
  call_ = (call_ + 1) % 60;
  const double slot = scheduled_ms_ + step;
  scheduled_ms_ = slot < now_ms ? now_ms : slot;
  return scheduled_ms_;
}
