#pragma once
// The software schedule of PresentFrame(-1): slots 16 ms apart, 17 ms on 40 of every 60,
// so that 60 frames take exactly 1000 ms. A frame that comes after its slot restarts the
// schedule from that moment instead of being made up for.

class FrameSchedule {
 public:
  // Starts the schedule at `now_ms`.
  void Restart(double now_ms);
  // The moment the next present should wait for, given the time now; moves the schedule on.
  // Returns `now_ms` itself when the slot has already passed (the schedule restarts there).
  double NextSlot(double now_ms);

 private:
  double scheduled_ms_ = 0;
  int call_ = 0;
  bool started_ = false;
};
