// The SDL audio device and its callback, and the clock-driven silent mixer that stands in
// for it when there is no device.
#include "framework/testing.h"
#include "framework/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/app.h"
#include "framework/audio_capture.h"
#include "framework/channel_table.h"
#include "framework/mixer.h"
#include "framework/sound_decoder.h"

namespace {

// 256 frames at 44,100 Hz are 5.8 ms: with SDL's second buffer a sound is heard within
// about 12 ms of the call that starts it.
constexpr Uint16 kBufferFrames = 256;

SDL_AudioDeviceID device = 0;
int device_buffer_frames = 0;
bool audio_subsystem_up = false;

// The silent mixer's place: frames mixed since the clock time it started counting from.
bool clock_anchored = false;
double clock_anchor_ms = 0;
std::int64_t clock_frames_done = 0;

void MixIntoDevice(void*, Uint8* stream, int length) {
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const long frames = length / static_cast<int>(2 * sizeof(std::int16_t));
  MixChannels(MixerChannels(), out, frames);
  CaptureFromDevice(out, frames);
}

// Frames since the anchor; the small bias keeps a time of exactly n frames from landing a
// hair below n.
std::int64_t FramesSinceAnchor(double now_ms) {
  return static_cast<std::int64_t>(
      std::floor((now_ms - clock_anchor_ms) * (kMixRate / 1000.0) + 1e-6));
}

}  // namespace

void OpenAudioOutput(bool want_device, bool dummy_driver) {
  clock_anchored = false;
  if (!want_device || device != 0) return;
  if (dummy_driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Brivanta");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  audio_subsystem_up = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = MixIntoDevice;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_subsystem_up = false;
    return;
  }
  device_buffer_frames = obtained.samples;
  SDL_PauseAudioDevice(device, 0);
}

void CloseAudioOutput() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
    device_buffer_frames = 0;
  }
  if (audio_subsystem_up) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_subsystem_up = false;
  }
  clock_anchored = false;
}

bool AudioDeviceOpen() {
  return device != 0;
}
int AudioDeviceBufferFrames() {
  return device_buffer_frames;
}

AudioLock::AudioLock() {
  if (device != 0) SDL_LockAudioDevice(device);
}
AudioLock::~AudioLock() {
  if (device != 0) SDL_UnlockAudioDevice(device);
}

void CatchUpWithClock() {
  if (device != 0) return;
  const double now_ms = ClockNowMs();
  // A clock that was switched or went back: start counting again from where it stands.
  if (!clock_anchored || FramesSinceAnchor(now_ms) < clock_frames_done) {
    clock_anchored = true;
    clock_anchor_ms = now_ms;
    clock_frames_done = 0;
    return;
  }
  const std::int64_t now = FramesSinceAnchor(now_ms);
  const std::int64_t due = now - clock_frames_done;
  clock_frames_done = now;
  if (due > 0) MixForClock(MixerChannels(), due);
}
