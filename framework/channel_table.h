#pragma once
// Private to the sound facility: the channels the mixer walks.

#include <vector>

#include "framework/sound.h"

// Every channel made and not yet removed. The audio callback walks it under the audio
// lock; only the main thread changes it, and always under that lock.
const std::vector<ChannelRef>& MixerChannels();
// Adds a channel, first removing those that are finished. The array grows outside the
// callback's reach, so the callback never sees an allocation.
void AddMixerChannel(ChannelRef channel);
// Removes channels that are done, and paused ones that nobody else holds (nothing can
// resume them). They are released after the lock is let go.
void RemoveFinishedChannels();
// Marks every channel done and removes it.
void RemoveAllChannels();
