// Sounds and channels: the operations the game calls.
#include "framework/sound.h"

#include <cstdlib>
#include <vector>

#include "framework/app.h"
#include "framework/audio_device.h"
#include "framework/channel_table.h"
#include "framework/clock.h"
#include "framework/decode_ahead.h"
#include "framework/files.h"
#include "framework/lifecycle.h"
#include "framework/mixer.h"
#include "framework/sound_decoder.h"

namespace {

// audio_initialised drops back to false in ShutdownAudio so that InitAudio can reopen the output;
// exit_handler_set never does, so the clock listener and the exit handler are registered once per
// run.
bool audio_initialised = false;
bool exit_handler_set = false;

ChannelRef NewChannel(const SoundRef& sound, ChannelState state) {
  // A null sound makes no channel: callers get a null ChannelRef, which every channel operation
  // here ignores.
  if (!sound) return nullptr;
  CatchUpWithClock();
  auto channel = std::make_shared<TChannel>();
  channel->sound = sound;
  channel->state = state;
  AddMixerChannel(channel);
  return channel;
}

bool WantDevice() {
  const HeadlessOptions* options = ActiveHeadlessOptions();
  // Without headless options the run is a normal one and wants the device; headless runs want it
  // only when audio_device is set.
  return options == nullptr || options->audio_device;
}

}  // namespace

SoundRef LoadSound(const std::string& url, int /*flags: nothing loops*/) {
  InitAudio();
  ByteView view;
  std::vector<unsigned char> storage;
  if (!LoadContentBytes(url, view, storage)) return nullptr;
  DecodedSound decoded;
  bool ok = false;
  // False when no decode of these bytes was started ahead, and they are then decoded here; when
  // true, ok carries that earlier decode's outcome.
  if (!TakeSoundDecodedAhead(view.data, view.size, ok, decoded)) {
    ok = DecodeSoundBytes(view.data, view.size, decoded);
  }
  if (!ok) return nullptr;
  auto sound = std::make_shared<TSound>();
  sound->channels = decoded.channels;
  // Samples are interleaved, so 88,200 stereo samples make 44,100 frames.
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
  // A stopped or ended channel stays done: pausing or resuming cannot bring it back.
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
  // Marking it done first lets the removal pass drop it from the mixer's table.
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
    // Each move of the virtual clock also moves the channels on, so silent runs still end sounds
    // on time.
    AddVirtualTimeListener([](double) { CatchUpWithClock(); });
    std::atexit(ShutdownAudio);
  }
  // Headless runs that want a device get SDL's dummy one: real callbacks, no sound card.
  OpenAudioOutput(WantDevice(), IsHeadless());
}

void ShutdownAudio() {
  RemoveAllChannels();
  CloseAudioOutput();
  ResetMixBus();
  audio_initialised = false;
}

int AudioBufferFrames() {
  return AudioDeviceBufferFrames();
}

void MixAudioForTest(std::int16_t* out, int frames) {
  // With a device open, its callback does the mixing, so out is left untouched.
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
    // A mono sample is written twice, once per side; stereo samples are copied as they are.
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
