#pragma once
// Private to the framework: SDL's core brought up once, the end of the process, the
// headless options every facility consults, and the clock the framework runs on.

#include <functional>

// Brings up SDL's event and timer subsystems once, with the dummy drivers when headless,
// and arranges for everything to be shut down at exit.
void EnsureSdlCore();

// Ends the program with `code` through the end-program handler when one is set.
[[noreturn]] void ExitWithCode(int code);

// From the moment the window exists: the window system's connection dying (the X server
// gone, the client killed, the window destroyed by another client, the Wayland compositor
// gone) ends the program at once with one line on stderr and status 1, without another
// call into SDL or the window system (window_system.cpp).
struct SDL_Window;
void WatchWindowSystem(SDL_Window* window);

// Before SDL's video starts, in a real run the user has chosen no video driver for: where
// neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set there is no Wayland compositor to
// reach, and SDL is kept from trying (libwayland would print its own complaint).
void LeaveOutUnreachableWindowSystems();

// What InitFrameworkServices leaves until the window is up (the sound output of a real
// run); OpenGraphics calls it once the window exists.
void StartServicesWaitingForTheWindow();

// Whether the run is headless, and how: the options UseHeadless chose, or null when the
// program runs for real.
struct HeadlessOptions;
const HeadlessOptions* ActiveHeadlessOptions();

// The framework's sense of time. The program runs on real time; headless runs use a
// virtual clock that only moves when something waits on it or a test advances it, so
// nothing ever sleeps there.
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
