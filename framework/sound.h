#pragma once
// Sounds decoded whole into memory, and the channels that play them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TSound;
struct TChannel;
using SoundRef = std::shared_ptr<TSound>;
using ChannelRef = std::shared_ptr<TChannel>;

// WAV PCM or Ogg Vorbis, recognised by content; flags 0: plays once. Null when undecodable.
// Brings the audio output up (InitAudio) when nothing has yet.
SoundRef LoadSound(const std::string& url, int flags);
// The sound once on a new channel.
ChannelRef Play(const SoundRef& sound);
// A new channel holding the sound at its start, paused.
ChannelRef Cue(const SoundRef& sound);
void SetPaused(const ChannelRef& channel, int paused);
void Stop(const ChannelRef& channel);
// True only while the channel sounds: not while paused or cued, not once stopped or ended.
int Playing(const ChannelRef& channel);

// What a decoded sound holds: sample frames at 44,100 Hz stereo after conversion, and the
// source's own channel count and rate.
long SoundFrames(const SoundRef& sound);
int SoundSourceChannels(const SoundRef& sound);
int SoundSourceRate(const SoundRef& sound);

// ---- The audio output ----

// Opens the audio device (44,100 Hz stereo, 16-bit) unless the run is headless without
// audio_device; without a device (none wanted, none there, or it fails to open) the game
// goes on silent and channels still end when their sound would have ended, moved on by
// the clock. Calling it again does nothing. The device closes at exit.
void InitAudio();
// Stops every channel and closes the device; InitAudio may bring it up again.
void ShutdownAudio();
// Frames per callback of the open device, 0 when the output is silent.
int AudioBufferFrames();

// ---- Test seams ----
// StartAudioCapture (app.h) starts keeping the mixed output, from the clock-driven mixer
// or, with a device, from its callback (up to one minute); TakeAudioCapture hands over
// what was kept and ends the capture.

// Silent output only (nothing with a device): mixes the next `frames` frames of every
// sounding channel into out (interleaved stereo), moving them on as that much time would.
void MixAudioForTest(std::int16_t* out, int frames);
// What the mix bus has let out since the output was last shut down: frames mixed, and how
// many of them the limiter turned down to keep under its ceiling.
struct MixBusCounts {
  std::int64_t frames = 0;
  std::int64_t limited = 0;
};
MixBusCounts MixBusCountsSoFar();
// The decoded sound as the mixer reads it: interleaved stereo, a mono sound on both sides.
std::vector<std::int16_t> SoundSamplesForTest(const SoundRef& sound);
// Frames of its sound the channel has played so far.
long ChannelPositionForTest(const ChannelRef& channel);
