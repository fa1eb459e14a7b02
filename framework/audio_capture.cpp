/*
 * Keeps a test-only copy of the mixed stereo output. StartAudioCapture swaps in a fresh buffer and
 * sets `capturing`; from then on the device callback appends its output through CaptureFromDevice,
 * or, with no device, MixForClock mixes straight into the buffer's tail. TakeAudioCapture swaps
 * the buffer out and clears the flag. The flag and buffer are shared with the audio callback, so
 * both change only under AudioLock.
 */
#include "framework/testing.h"
#include "framework/audio_capture.h"

#include <algorithm>

#include "framework/app.h"
#include "framework/audio_device.h"
#include "framework/mixer.h"
#include "framework/sound_decoder.h"

namespace {

// What a capture keeps of a real device's output: one minute.
constexpr std::size_t kDeviceCaptureSamples = 60 * kMixRate * 2;

bool capturing = false;
std::vector<std::int16_t> captured_;
std::vector<std::int16_t>& Captured() {
  return captured_;
}

}  // namespace

void CaptureFromDevice(const std::int16_t* samples, long frames) {
  if (!capturing) return;
  std::vector<std::int16_t>& captured = Captured();
  // Capacity minus size caps the capture at what StartAudioCapture reserved; a capture started
  // without a device reserved nothing, so here room is 0 and nothing is kept.
  const std::size_t room = captured.capacity() - captured.size();
  const std::size_t count = std::min(room, static_cast<std::size_t>(frames) * 2);
  captured.insert(captured.end(), samples, samples + count);
}

void MixForClock(const std::vector<ChannelRef>& channels, std::int64_t frames) {
  if (!capturing) {
    MixChannels(channels, nullptr, static_cast<long>(frames));
    return;
  }
  std::vector<std::int16_t>& captured = Captured();
  const std::size_t at = captured.size();
  // Growing is allowed here because this runs from CatchUpWithClock on the main thread, not in the
  // callback.
  captured.resize(at + static_cast<std::size_t>(frames) * 2);
  MixChannels(channels, captured.data() + at, static_cast<long>(frames));
}

void StartAudioCapture() {
  // Mixes time already due before the capture starts, so the new capture begins at the current
  // clock time.
  CatchUpWithClock();
  {
    AudioLock lock;
    capturing = false;
  }
  // Reserved outside the lock so the callback is not held off during the allocation.
  std::vector<std::int16_t> fresh;
  if (AudioDeviceOpen()) fresh.reserve(kDeviceCaptureSamples);
  AudioLock lock;
  // The old buffer ends up in `fresh`, which is destroyed after `lock`, so it is freed with the
  // callback running again.
  Captured().swap(fresh);
  capturing = true;
}

std::vector<std::int16_t> TakeAudioCapture() {
  // Mixes up to the present first, so the capture covers all time until this call.
  CatchUpWithClock();
  std::vector<std::int16_t> taken;
  AudioLock lock;
  taken.swap(Captured());
  capturing = false;
  return taken;
}
