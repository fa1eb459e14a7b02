#pragma once
// Sounds decoded whole into memory, and the channels that play them.

#include <memory>
#include <string>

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

// ---- The audio output ----

// Opens the audio device (44,100 Hz stereo, 16-bit) unless the run is headless without
// audio_device; without a device (none wanted, none there, or it fails to open) the game
// goes on silent and channels still end when their sound would have ended, moved on by
// the clock. Calling it again does nothing. The device closes at exit.
void InitAudio();
// Stops every channel and closes the device; InitAudio may bring it up again.
void ShutdownAudio();
