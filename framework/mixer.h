#pragma once
// Private to the sound facility: decoded sounds, the channels that play them, and the
// summing of channels into the output.

#include <cstdint>
#include <vector>

#include "framework/sample_buffer.h"
#include "framework/sound.h"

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
// channel that reaches the end of its sound is done. A sum that stays under the ceiling
// goes out unchanged. With out null the channels only move on. Allocates nothing, and is
// called only under the audio lock (or with no device).
void MixChannels(const std::vector<ChannelRef>& channels, std::int16_t* out, long frames);
// The limiter back at gain 1 with its counts at zero, for an output that starts afresh.
void ResetMixBus();
