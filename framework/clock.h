#pragma once
// The framework's sense of time. The program runs on real time; headless runs use a
// virtual clock that only moves when something waits on it or a test advances it, so
// nothing ever sleeps there.

#include <functional>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowMs() = 0;
  // Returns once NowMs() has reached `ms` (at once when it already has).
  virtual void WaitUntilMs(double ms) = 0;
};

// The clock the framework currently runs on.
Clock& ActiveClock();
// Switches between the real clock (false) and the virtual clock (true).
void UseVirtualClock(bool use_virtual);
bool UsingVirtualClock();

// Called with the amount every time the virtual clock moves forward (the audio mixer
// follows virtual time through this).
void AddVirtualTimeListener(std::function<void(double advanced_ms)> listener);
