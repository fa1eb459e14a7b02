#pragma once
// The seams that tests, the replay tool and the benchmarks use to run the real framework
// headless and to look inside it: headless runs, the virtual clock, hooks on the end of the
// program and on presents, injected input events, the picture read back, the mixed sound
// captured or mixed on demand, the random generator's state and counts over lists. The
// game includes none of it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/list.h"
#include "framework/sound.h"

// ---- Headless runs; choose before OpenGraphics/InitRuntimeCore ----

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

// Called with the exit code instead of ending the process (tests throw from it; the replay
// tool prints its summary). Must not return.
void SetEndProgramHandler(std::function<void(int code)> handler);

// ---- The clock: real time in the program, virtual time (nothing sleeps) when headless ----

double ClockNowMs();
void AdvanceVirtualClockMs(double ms);

// ---- Graphics ----

// Called after every PresentFrame, with its sync argument, once the frame is shown.
void SetPresentHook(std::function<void(int sync)> hook);
// The persistent picture, 1024x768, as 0xAARRGGBB (alpha 255), row by row.
std::vector<std::uint32_t> ReadPicture();
std::uint32_t PicturePixel(int x, int y);
// false draws every image as its whole quad and every rectangle as its quad, as SDL is
// given them, so that a test can compare the fast paths with the plain one (default true).
void UseDrawingShortcuts(bool on);
// The caption AppTitle set.
const std::string& CurrentAppTitle();

// ---- Input: real SDL events for the next input query (virtual-key codes, buttons 1..3) ----

void PushKeyEvent(int vk, bool down, bool repeat = false);
void PushTextEvent(const std::string& utf8);
void PushMouseMotion(int x, int y);
void PushMouseButton(int button, bool down);
void PushCloseRequest();
void PushFocusEvent(bool gained);

// ---- Sound ----

// Starts keeping the mixed output (for tests and brivanta-replay --audio), interleaved
// stereo 16-bit at 44,100 Hz: from the clock-driven mixer or, with a device, from its
// callback (up to one minute).
void StartAudioCapture();
// Hands over what was kept and ends the capture.
std::vector<std::int16_t> TakeAudioCapture();
// Silent output only (nothing with a device): mixes the next `frames` frames of every
// sounding channel into out (interleaved stereo), moving them on as that much time would.
void MixAudioForTest(std::int16_t* out, int frames);
// What the mix bus has let out since the output was last shut down: frames mixed, and how
// many of them the limiter turned down to keep under its ceiling.
struct MixBusCounts {
  std::int64_t frames = 0;
  std::int64_t limited = 0;
};
MixBusCounts MixBusCountsSoFar();
// The decoded sound as the mixer reads it: interleaved stereo, a mono sound on both sides.
std::vector<std::int16_t> SoundSamplesForTest(const SoundRef& sound);
// Frames of its sound the channel has played so far.
long ChannelPositionForTest(const ChannelRef& channel);
// Frames per callback of the open device, 0 when the output is silent.
int AudioBufferFrames();
// What a decoded sound holds: sample frames at 44,100 Hz stereo after conversion, and the
// source's own channel count and rate.
long SoundFrames(const SoundRef& sound);
int SoundSourceChannels(const SoundRef& sound);
int SoundSourceRate(const SoundRef& sound);

// ---- Files ----

// false: saves make their new file under a temporary name from the start, as on a file
// system without unnamed files (O_TMPFILE).
void UseUnnamedTemporaryFiles(bool use);

// ---- The random generator's state ----

std::int32_t RandomState();
void SetRandomState(std::int32_t state);

// ---- Lists: the game never counts or indexes one; tests and tools look through walks ----

template <class T>
std::size_t ListCount(const Ref<TList<T>>& list) {
  std::size_t count = 0;
  for (const Ref<T>& object : *list) {
    (void)object;
    ++count;
  }
  return count;
}

template <class T>
bool ListEmpty(const Ref<TList<T>>& list) {
  return ListCount(list) == 0;
}

// The first element; null for an empty list.
template <class T>
Ref<T> ListFirst(const Ref<TList<T>>& list) {
  for (const Ref<T>& object : *list) return object;
  return nullptr;
}
