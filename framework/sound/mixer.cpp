// Mixing: the channels summed into the output, the SDL audio device and its callback, the
// clock-driven silent mixer that stands in for it when there is no device, and the test
// capture of what either mixes.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/testing.h"
#include "sound/mixer.h"

namespace {

constexpr int kChunkFrames = 256;

// The loudest sample the mix bus lets out: 29203 is -1 dBFS. Samples that reach full scale
// are not the only way to clip: SDL converts the output to the hardware's rate behind the
// callback and the sound card's reconstruction filter draws a curve through the samples, and
// both overshoot between samples on a limited, dense mix. A decibel of room keeps those
// overshoots off the rails, and is too little to hear as a loss of loudness.
constexpr std::int32_t kCeiling = 29203;
// Frames over which the gain climbs back to 1 after the last sample that had to be turned
// down: 100 ms, long enough that the gain hardly moves within one cycle of a bass note (so
// the limiting itself adds little distortion), short enough that a burst of explosions
// does not leave the music ducked behind it.
constexpr long kReleaseFrames = kMixRate / 10;
// Frames the mix bus holds the sum back, so that the limiter sees a loud frame coming: 88
// frames, 2.0 ms. Its gain glides down over this many frames and stands at what the loud
// frame needs when that frame goes out; a dozen sounds started on one sample are met by a
// ramp instead of a step. Short next to the device's own buffer (256 frames, 5.8 ms).
constexpr int kLookAheadFrames = 88;
constexpr int kWindow = kLookAheadFrames + 1;

// The mix bus limiter. Each frame of the sum, as it enters, needs a gain of its own: 1, or
// what brings its louder side to the ceiling. The gain for a frame leaving the delay is the
// lowest need over the window from it to the newest frame (so nothing in the window passes
// the ceiling), released after the last low need along half a cosine up to 1 over
// kReleaseFrames, and then averaged over the window: down-going steps of the held gain
// become straight ramps that finish as the loud frame leaves. The average never exceeds
// the frame's own need, since every value it takes in already meets it. With every need in
// the window at 1 and the release done, the average is exactly 1 and the delayed sum goes
// out untouched.
struct MixBusLimiter {
  // Rings over the window, all at the same place `at`: the frames of the sum in flight,
  // the need of each, and the released gain that each frame leaving the delay was given.
  std::int32_t delayed[2 * kWindow] = {};
  double need[kWindow];
  double released_gain[kWindow];
  int at = 0;
  int needs_left = 0;              // frames until the last need below 1 leaves the window
  int ramp_left = 0;               // frames until the last released gain below 1 leaves the window
  double release_from = 1;         // the gain the current release started at
  long released = kReleaseFrames;  // frames since the held gain was last at its lowest
  MixBusCounts counts;

  MixBusLimiter() {
    std::fill(need, need + kWindow, 1.0);
    std::fill(released_gain, released_gain + kWindow, 1.0);
  }
};

MixBusLimiter limiter;

double ReleaseGain(double from, long frames) {
  if (frames >= kReleaseFrames) return 1;
  constexpr double kPi = 3.14159265358979323846;
  const double rise = (1 - std::cos(kPi * static_cast<double>(frames) / kReleaseFrames)) / 2;
  return from + (1 - from) * rise;
}

std::int16_t Scaled(std::int32_t value, double gain) {
  return static_cast<std::int16_t>(std::lround(value * gain));
}

// The gain for the frame leaving the delay, once the need of the frame entering it is in
// the window at the current place.
double GainLeaving(MixBusLimiter& l) {
  const double held = l.needs_left > 0 ? *std::min_element(l.need, l.need + kWindow) : 1.0;
  double gain = ReleaseGain(l.release_from, l.released);
  if (held < gain) {
    gain = held;
    l.release_from = held;
    l.released = 0;
  }
  l.released = std::min(l.released + 1, kReleaseFrames);
  l.released_gain[l.at] = gain;
  if (gain < 1) l.ramp_left = kWindow;
  if (l.ramp_left == 0) return 1;
  --l.ramp_left;
  double sum = 0;
  for (double g : l.released_gain) sum += g;
  return sum / kWindow;
}

// Limits `frames` frames of interleaved stereo sums into out, kLookAheadFrames late.
void LimitInto(const std::int32_t* sum, std::int16_t* out, long frames) {
  MixBusLimiter& l = limiter;
  for (long i = 0; i < frames; ++i) {
    const std::int32_t left = sum[2 * i], right = sum[2 * i + 1];
    const std::int32_t peak = std::max(std::abs(left), std::abs(right));
    l.need[l.at] = peak > kCeiling ? static_cast<double>(kCeiling) / peak : 1.0;
    if (peak > kCeiling) l.needs_left = kWindow;
    const double gain = GainLeaving(l);
    if (l.needs_left > 0) --l.needs_left;
    // The oldest frame in flight sits just after the newest one's place.
    const int oldest = l.at + 1 < kWindow ? l.at + 1 : 0;
    const std::int32_t* leaving = l.delayed + 2 * oldest;
    out[2 * i] = gain < 1 ? Scaled(leaving[0], gain) : static_cast<std::int16_t>(leaving[0]);
    out[2 * i + 1] = gain < 1 ? Scaled(leaving[1], gain) : static_cast<std::int16_t>(leaving[1]);
    if (gain < 1) ++l.counts.limited;
    l.delayed[2 * l.at] = left;
    l.delayed[2 * l.at + 1] = right;
    l.at = oldest;
  }
  l.counts.frames += frames;
}

// Adds up to `frames` frames of the channel into sum (when not null) and moves it on.
void Accumulate(TChannel& channel, std::int32_t* sum, long frames) {
  const TSound& sound = *channel.sound;
  const long count = std::min(frames, sound.frames - channel.position);
  if (sum != nullptr) {
    const std::int16_t* in = sound.samples.data() + channel.position * sound.channels;
    if (sound.channels == 1) {
      for (long i = 0; i < count; ++i) sum[2 * i] += in[i], sum[2 * i + 1] += in[i];
    } else {
      for (long i = 0; i < 2 * count; ++i) sum[i] += in[i];
    }
  }
  channel.position += count;
  if (channel.position >= sound.frames) channel.state = ChannelState::kDone;
}

// ---- Capture ----

// What a capture keeps of a real device's output: one minute.
constexpr std::size_t kDeviceCaptureSamples = 60 * kMixRate * 2;

bool capturing = false;
std::vector<std::int16_t> captured_;
std::vector<std::int16_t>& Captured() {
  return captured_;
}

// From the audio callback: keeps the mixed frames while a capture runs, within room
// reserved when it started (the callback allocates nothing; beyond the room it drops).
void CaptureFromDevice(const std::int16_t* samples, long frames) {
  if (!capturing) return;
  std::vector<std::int16_t>& captured = Captured();
  const std::size_t room = captured.capacity() - captured.size();
  const std::size_t count = std::min(room, static_cast<std::size_t>(frames) * 2);
  captured.insert(captured.end(), samples, samples + count);
}

// Without a device: moves the channels on by `frames`, mixing them into the capture while
// one runs (and only moving them on otherwise).
void MixForClock(const std::vector<ChannelRef>& channels, std::int64_t frames) {
  if (!capturing) {
    MixChannels(channels, nullptr, static_cast<long>(frames));
    return;
  }
  std::vector<std::int16_t>& captured = Captured();
  const std::size_t at = captured.size();
  captured.resize(at + static_cast<std::size_t>(frames) * 2);
  MixChannels(channels, captured.data() + at, static_cast<long>(frames));
}

// ---- The device and the silent mixer ----

// 256 frames at 44,100 Hz are 5.8 ms: with SDL's second buffer and the mix bus's look-ahead
// a sound is heard within about 14 ms of the call that starts it.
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

void MixChannels(const std::vector<ChannelRef>& channels, std::int16_t* out, long frames) {
  if (out == nullptr) {
    for (const ChannelRef& channel : channels) {
      if (channel->state == ChannelState::kPlaying) Accumulate(*channel, nullptr, frames);
    }
    // Nothing is heard, and what was in flight goes unheard with it; but the time passes
    // and the gain recovers as it would have.
    MixBusLimiter& l = limiter;
    const long released = std::min(l.released + frames, kReleaseFrames);
    const double release_from = l.release_from;
    const MixBusCounts counts = l.counts;
    l = MixBusLimiter();
    l.release_from = release_from;
    l.released = released;
    l.counts = counts;
    return;
  }
  std::int32_t sum[2 * kChunkFrames];
  while (frames > 0) {
    const long chunk = std::min<long>(frames, kChunkFrames);
    std::fill(sum, sum + 2 * chunk, 0);
    for (const ChannelRef& channel : channels) {
      if (channel->state == ChannelState::kPlaying) Accumulate(*channel, sum, chunk);
    }
    LimitInto(sum, out, chunk);
    out += 2 * chunk;
    frames -= chunk;
  }
}

void ResetMixBus() {
  limiter = MixBusLimiter();
}

MixBusCounts MixBusCountsSoFar() {
  CatchUpWithClock();
  AudioLock lock;
  return limiter.counts;
}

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
int AudioBufferFrames() {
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

void StartAudioCapture() {
  CatchUpWithClock();
  {
    AudioLock lock;
    capturing = false;
  }
  std::vector<std::int16_t> fresh;
  if (AudioDeviceOpen()) fresh.reserve(kDeviceCaptureSamples);
  AudioLock lock;
  Captured().swap(fresh);
  capturing = true;
}

std::vector<std::int16_t> TakeAudioCapture() {
  CatchUpWithClock();
  std::vector<std::int16_t> taken;
  AudioLock lock;
  taken.swap(Captured());
  capturing = false;
  return taken;
}
