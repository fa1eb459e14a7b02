#pragma once
// Sounds decoded whole into memory, and the channels that play them.

#include <memory>
#include <string>

struct TSound;
struct TChannel;
using SoundRef = std::shared_ptr<TSound>;
using ChannelRef = std::shared_ptr<TChannel>;

// WAV PCM or Ogg Vorbis, recognised by content; flags 0: plays once. Null when undecodable.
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
