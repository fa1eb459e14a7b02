// The real clock and the virtual one that headless runs use.

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "app/runtime.h"
#include "framework/testing.h"

namespace {

class RealClock : public Clock {
 public:
  double NowMs() override { return MonotonicMs() - start_ms_; }
  // Sleeps to an absolute moment a little before `ms` and yields through what is left:
  // that little is what sleeps have lately overshot by, so that a wait costs next to no CPU
  // and still ends on time.
  void WaitUntilMs(double ms) override {
    const double deadline = start_ms_ + ms;
    const double wake = deadline - overshoot_ms_;
    if (MonotonicMs() < wake) {
      const auto ns = static_cast<long long>(wake * 1e6);
      const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
      }
      // A moving average of the overshoot, where a single late wake-up (the machine was
      // busy) counts for at most a millisecond.
      const double late = std::clamp(MonotonicMs() - wake, 0.0, 1.0);
      overshoot_ms_ += (late - overshoot_ms_) / 8;
    }
    while (MonotonicMs() < deadline) sched_yield();
  }

 private:
  static double MonotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
  }

  double start_ms_ = MonotonicMs();
  double overshoot_ms_ = 0.1;
};

class VirtualClock : public Clock {
 public:
  double NowMs() override { return now_; }
  void WaitUntilMs(double ms) override {
    if (ms > now_) Advance(ms - now_);
  }
  void Advance(double ms) {
    if (!(ms > 0)) return;
    now_ += ms;
    for (auto& listener : listeners_) listener(ms);
  }
  void AddListener(std::function<void(double)> listener) {
    listeners_.push_back(std::move(listener));
  }

 private:
  double now_ = 0;
  std::vector<std::function<void(double)>> listeners_;
};

RealClock& Real() {
  static RealClock* clock = new RealClock;  // never destroyed: used until the very end
  return *clock;
}

VirtualClock& Virtual() {
  static VirtualClock* clock = new VirtualClock;
  return *clock;
}

bool use_virtual_clock = false;

}  // namespace

Clock& ActiveClock() {
  if (use_virtual_clock) return Virtual();
  return Real();
}

void UseVirtualClock(bool use_virtual) {
  use_virtual_clock = use_virtual;
}
bool UsingVirtualClock() {
  return use_virtual_clock;
}

void AddVirtualTimeListener(std::function<void(double advanced_ms)> listener) {
  Virtual().AddListener(std::move(listener));
}

double ClockNowMs() {
  return ActiveClock().NowMs();
}

void AdvanceVirtualClockMs(double ms) {
  Virtual().Advance(ms);
}
