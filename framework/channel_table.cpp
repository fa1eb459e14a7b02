#include "framework/channel_table.h"

#include <algorithm>

#include "framework/audio_device.h"
#include "framework/mixer.h"

namespace {

constexpr std::size_t kInitialCapacity = 256;

// Namespace-scope and constant-initialised, so they outlive the exit handler that closes
// the device; the first channel gives the array its room.
std::vector<ChannelRef> channels_;
// Main-thread scratch for channels on their way out, released outside the lock.
std::vector<ChannelRef> leaving_;

std::vector<ChannelRef>& Channels() {
  return channels_;
}
std::vector<ChannelRef>& Leaving() {
  return leaving_;
}

bool Finished(const ChannelRef& channel) {
  if (channel->state == ChannelState::kDone) return true;
  return channel->state == ChannelState::kPaused && channel.use_count() == 1;
}

// A copy with twice the room is built while the callback runs on, then swapped in.
void MakeRoomForOneMore() {
  std::vector<ChannelRef>& channels = Channels();
  if (channels.size() < channels.capacity()) return;
  std::vector<ChannelRef> bigger;
  bigger.reserve(std::max(kInitialCapacity, 2 * channels.capacity()));
  bigger.assign(channels.begin(), channels.end());
  {
    AudioLock lock;
    channels.swap(bigger);
  }
}

}  // namespace

const std::vector<ChannelRef>& MixerChannels() {
  return Channels();
}

void AddMixerChannel(ChannelRef channel) {
  RemoveFinishedChannels();
  MakeRoomForOneMore();
  AudioLock lock;
  Channels().push_back(std::move(channel));
}

void RemoveFinishedChannels() {
  std::vector<ChannelRef>& channels = Channels();
  std::vector<ChannelRef>& leaving = Leaving();
  leaving.reserve(channels.size());
  {
    AudioLock lock;
    std::size_t kept = 0;
    for (ChannelRef& channel : channels) {
      if (Finished(channel)) {
        leaving.push_back(std::move(channel));
      } else {
        if (&channels[kept] != &channel) channels[kept] = std::move(channel);
        ++kept;
      }
    }
    channels.resize(kept);
  }
  leaving.clear();
}

void RemoveAllChannels() {
  {
    AudioLock lock;
    for (const ChannelRef& channel : Channels()) channel->state = ChannelState::kDone;
  }
  RemoveFinishedChannels();
}
