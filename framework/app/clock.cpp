// The real clock and the virtual one that headless runs use.

#include <chrono>
#include <thread>
#include <vector>

#include "app/runtime.h"
#include "framework/testing.h"

namespace {

class RealClock : public Clock {
 public:
  double NowMs() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(elapsed).count();
  }
  // Sleeps for all but the last couple of milliseconds, then yields until the moment:
  // sleeping alone overshoots by up to a scheduler tick.
  void WaitUntilMs(double ms) override {
    for (;;) {
      const double remaining = ms - NowMs();
      if (remaining <= 0) return;
      if (remaining > 2.0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(remaining - 1.5));
      } else {
        std::this_thread::yield();
      }
    }
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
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
