// Sounds and channels: the operations the game calls, and the table of channels the mixer
// walks.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/runtime.h"
#include "framework/files.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "sound/decoders.h"
#include "sound/mixer.h"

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

bool audio_initialised = false;
bool exit_handler_set = false;

ChannelRef NewChannel(const SoundRef& sound, ChannelState state) {
  if (!sound) return nullptr;
  CatchUpWithClock();
  auto channel = std::make_shared<TChannel>();
  channel->sound = sound;
  channel->state = state;
  AddMixerChannel(channel);
  return channel;
}

// Removes channels that are done, and paused ones that nobody else holds (nothing can
// resume them). They are released after the lock is let go.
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

// Marks every channel done and removes it.
void RemoveAllChannels() {
  {
    AudioLock lock;
    for (const ChannelRef& channel : Channels()) channel->state = ChannelState::kDone;
  }
  RemoveFinishedChannels();
}

bool WantDevice() {
  const HeadlessOptions* options = ActiveHeadlessOptions();
  return options == nullptr || options->audio_device;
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

SoundRef LoadSound(const std::string& url, int /*flags: nothing loops*/) {
  InitAudio();
  ByteView view;
  std::vector<unsigned char> storage;
  if (!LoadContentBytes(url, view, storage)) return nullptr;
  DecodedSound decoded;
  if (!DecodeSoundBytes(view.data, view.size, decoded)) return nullptr;
  auto sound = std::make_shared<TSound>();
  sound->channels = decoded.channels;
  sound->frames = static_cast<long>(decoded.samples.size()) / decoded.channels;
  sound->source_channels = decoded.channels;
  sound->source_rate = decoded.rate;
  sound->samples = std::move(decoded.samples);
  return sound;
}

ChannelRef Play(const SoundRef& sound) {
  return NewChannel(sound, ChannelState::kPlaying);
}
ChannelRef Cue(const SoundRef& sound) {
  return NewChannel(sound, ChannelState::kPaused);
}

void SetPaused(const ChannelRef& channel, int paused) {
  if (!channel) return;
  CatchUpWithClock();
  AudioLock lock;
  if (channel->state == ChannelState::kDone) return;
  channel->state = paused ? ChannelState::kPaused : ChannelState::kPlaying;
}

void Stop(const ChannelRef& channel) {
  if (!channel) return;
  CatchUpWithClock();
  {
    AudioLock lock;
    channel->state = ChannelState::kDone;
  }
  RemoveFinishedChannels();
}

int Playing(const ChannelRef& channel) {
  if (!channel) return 0;
  CatchUpWithClock();
  AudioLock lock;
  return channel->state == ChannelState::kPlaying ? 1 : 0;
}

long SoundFrames(const SoundRef& sound) {
  return sound ? sound->frames : 0;
}
int SoundSourceChannels(const SoundRef& sound) {
  return sound ? sound->source_channels : 0;
}
int SoundSourceRate(const SoundRef& sound) {
  return sound ? sound->source_rate : 0;
}

void InitAudio() {
  if (audio_initialised) return;
  audio_initialised = true;
  if (!exit_handler_set) {
    exit_handler_set = true;
    AddVirtualTimeListener([](double) { CatchUpWithClock(); });
    std::atexit(ShutdownAudio);
  }
  // Headless runs that want a device get SDL's dummy one: real callbacks, no sound card.
  OpenAudioOutput(WantDevice(), ActiveHeadlessOptions() != nullptr);
}

void ShutdownAudio() {
  RemoveAllChannels();
  CloseAudioOutput();
  ResetMixBus();
  audio_initialised = false;
}

void MixAudioForTest(std::int16_t* out, int frames) {
  if (AudioDeviceOpen()) return;
  CatchUpWithClock();
  MixChannels(MixerChannels(), out, frames);
}

std::vector<std::int16_t> SoundSamplesForTest(const SoundRef& sound) {
  std::vector<std::int16_t> out;
  if (!sound) return out;
  const std::int16_t* samples = sound->samples.data();
  for (long i = 0; i < sound->frames * sound->channels; ++i) {
    out.push_back(samples[i]);
    if (sound->channels == 1) out.push_back(samples[i]);
  }
  return out;
}

long ChannelPositionForTest(const ChannelRef& channel) {
  if (!channel) return 0;
  CatchUpWithClock();
  AudioLock lock;
  return channel->position;
}
