#pragma once
// Bringing the framework up, the program's entry, and the seams that tests and tools use
// to run the real framework headless.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Makes the folder that holds the executable the working directory, then returns
// gameentry's result. The path comes from /proc/self/exe; an executable in / gives "/".
int RunProgram(int (*gameentry)());
// The folder part of an executable path: cut at the last slash, "/" for the root.
std::string FolderOfExecutable(const std::string& path);

// The runtime core, brought up by gameentry before start-up runs.
void InitRuntimeCore();
// Streams, audio, image and sound decoders, drawing drivers, input, fonts and timers.
// Start-up's second step; calling it again does nothing.
void InitFrameworkServices();

// ---- Headless runs (tests and tools); choose before OpenGraphics/InitRuntimeCore. ----

struct HeadlessOptions {
  bool draw = true;           // false: drawing keeps its bookkeeping but touches no pixels
  bool audio_device = false;  // false: no audio device, the mixer is advanced by the clock
  // true: SDL's offscreen video driver with an accelerated renderer where one exists (GL
  // through EGL), instead of the dummy driver and the software renderer.
  bool accelerated = false;
};
// SDL's dummy video driver, the software renderer, the virtual clock. Called again later,
// it changes `draw` (the driver stays the one SDL started with).
void UseHeadless(const HeadlessOptions& options);
bool IsHeadless();
// The options of the last UseHeadless (the defaults when not headless).
const HeadlessOptions& CurrentHeadlessOptions();

// Called with the exit code instead of ending the process (tests throw from it; the replay
// tool prints its summary). Must not return.
void SetEndProgramHandler(std::function<void(int code)> handler);

// Called after every PresentFrame, with its sync argument, once the frame is shown.
void SetPresentHook(std::function<void(int sync)> hook);

// The persistent picture, 1024x768, as 0xAARRGGBB (alpha 255), row by row.
std::vector<std::uint32_t> ReadPicture();
std::uint32_t PicturePixel(int x, int y);

// Real SDL events for the next input query (virtual-key codes, buttons 1..3).
void PushKeyEvent(int vk, bool down, bool repeat = false);
void PushTextEvent(const std::string& utf8);
void PushMouseMotion(int x, int y);
void PushMouseButton(int button, bool down);
void PushCloseRequest();
void PushFocusEvent(bool gained);

// The clock: real time in the program, virtual time (nothing sleeps) when headless.
double ClockNowMs();
void AdvanceVirtualClockMs(double ms);

// Capture of the mixed audio (for tests and brivanta-replay --audio): interleaved stereo
// 16-bit at 44,100 Hz.
void StartAudioCapture();
std::vector<std::int16_t> TakeAudioCapture();
