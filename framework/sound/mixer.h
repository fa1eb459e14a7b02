#pragma once
// Private to the sound facility: decoded sounds, the channels that play them and the table
// the mixer walks, the summing of channels into the output, and where mixed sound goes:
// an SDL audio device whose callback mixes the channels or, with no device, a silent mixer
// that the clock drives (and that a test's capture records).

#include <cstdint>
#include <vector>

#include "framework/sound.h"
#include "sound/decoders.h"

struct TSound {
  SampleBuffer samples;  // at the mixer's rate, `channels` per frame
  int channels = 0;      // 1 (played on both sides) or 2
  long frames = 0;
  int source_channels = 0;
  int source_rate = 0;
};

enum class ChannelState : unsigned char {
  kPaused,   // cued or paused: holds its place, makes no sound
  kPlaying,  // sounding
  kDone,     // stopped or ended: never sounds again
};

// Fields are read by the audio callback: change them only under the audio lock.
struct TChannel {
  SoundRef sound;
  long position = 0;  // frames of the sound already mixed
  ChannelState state = ChannelState::kPaused;
};

// Adds `frames` frames of every playing channel into out (interleaved stereo), summed in
// 32 bits and brought under the mix bus limiter's ceiling, and moves each channel on; a
// channel that reaches the end of its sound is done. The bus holds the sum back 88 frames
// (2.0 ms) so the limiter can turn down ahead of a loud frame; a sum that stays under the
// ceiling goes out unchanged, that much later. With out null the channels only move on.
// Allocates nothing, and is called only under the audio lock (or with no device).
void MixChannels(const std::vector<ChannelRef>& channels, std::int16_t* out, long frames);
// The limiter back at gain 1 with nothing in flight and its counts at zero, for an output
// that starts afresh.
void ResetMixBus();

// ---- The channel table (channels.cpp) ----

// Every channel made and not yet removed. The audio callback walks it under the audio
// lock; only the main thread changes it, and always under that lock.
const std::vector<ChannelRef>& MixerChannels();
// Adds a channel, first removing those that are finished. The array grows outside the
// callback's reach, so the callback never sees an allocation.
void AddMixerChannel(ChannelRef channel);

// ---- The output ----

// Opens the device when `want_device` and one can be had (on SDL's dummy driver when
// `dummy_driver`); otherwise stays silent.
void OpenAudioOutput(bool want_device, bool dummy_driver);
// Closes the device; the channels go on by the clock from here.
void CloseAudioOutput();
bool AudioDeviceOpen();

// Holds the audio callback off while channel state changes (nothing without a device).
class AudioLock {
 public:
  AudioLock();
  ~AudioLock();
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

// Without a device: moves the channels on by the time the clock has advanced since the
// last call, mixing into the capture while one runs. With a device: nothing.
void CatchUpWithClock();
