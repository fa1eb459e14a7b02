#include "framework/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/audio_device.h"
#include "framework/sound_decoder.h"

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

// The mix bus limiter. Attack is instant and looks at nothing ahead: a frame whose louder
// side would pass the ceiling at the current gain sets the gain to exactly what brings it
// to the ceiling. Release follows half a cosine from that gain up to 1 over kReleaseFrames:
// flat where it starts and where it ends, so the gain never steps while it recovers, and
// exactly 1 at the end, from where the sum goes out untouched.
struct MixBusLimiter {
  double gain = 1;
  double release_from = 1;         // the gain the current release started at
  long released = kReleaseFrames;  // frames since the last attack
  MixBusCounts counts;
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

// Limits `frames` frames of interleaved stereo sums into out.
void LimitInto(const std::int32_t* sum, std::int16_t* out, long frames) {
  MixBusLimiter& l = limiter;
  for (long i = 0; i < frames; ++i) {
    const std::int32_t left = sum[2 * i], right = sum[2 * i + 1];
    const std::int32_t peak = std::max(std::abs(left), std::abs(right));
    if (l.released >= kReleaseFrames && peak <= kCeiling) {
      out[2 * i] = static_cast<std::int16_t>(left);
      out[2 * i + 1] = static_cast<std::int16_t>(right);
      continue;
    }
    if (peak * l.gain > kCeiling) {
      l.gain = static_cast<double>(kCeiling) / peak;
      l.release_from = l.gain;
      l.released = 0;
    }
    out[2 * i] = Scaled(left, l.gain);
    out[2 * i + 1] = Scaled(right, l.gain);
    if (l.gain < 1) ++l.counts.limited;
    ++l.released;
    l.gain = ReleaseGain(l.release_from, l.released);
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

}  // namespace

void MixChannels(const std::vector<ChannelRef>& channels, std::int16_t* out, long frames) {
  if (out == nullptr) {
    for (const ChannelRef& channel : channels) {
      if (channel->state == ChannelState::kPlaying) Accumulate(*channel, nullptr, frames);
    }
    // Nothing is heard, but the time passes: the gain recovers as it would have.
    limiter.released = std::min(limiter.released + frames, kReleaseFrames);
    limiter.gain = ReleaseGain(limiter.release_from, limiter.released);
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
