#include "framework/mixer.h"

#include <algorithm>

namespace {

constexpr int kChunkFrames = 256;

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

std::int16_t Saturate(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void MixChannels(const std::vector<ChannelRef>& channels, std::int16_t* out, long frames) {
  if (out == nullptr) {
    for (const ChannelRef& channel : channels) {
      if (channel->state == ChannelState::kPlaying) Accumulate(*channel, nullptr, frames);
    }
    return;
  }
  std::int32_t sum[2 * kChunkFrames];
  while (frames > 0) {
    const long chunk = std::min<long>(frames, kChunkFrames);
    std::fill(sum, sum + 2 * chunk, 0);
    for (const ChannelRef& channel : channels) {
      if (channel->state == ChannelState::kPlaying) Accumulate(*channel, sum, chunk);
    }
    for (long i = 0; i < 2 * chunk; ++i) out[i] = Saturate(sum[i]);
    out += 2 * chunk;
    frames -= chunk;
  }
}
