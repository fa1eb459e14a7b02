#pragma once
// Private to the sound facility: the test-only capture of the mixed output.

#include <cstdint>
#include <vector>

#include "framework/sound.h"

// From the audio callback: keeps the mixed frames while a capture runs, within room
// reserved when it started (the callback allocates nothing; beyond the room it drops).
void CaptureFromDevice(const std::int16_t* samples, long frames);
// Without a device: moves the channels on by `frames`, mixing them into the capture while
// one runs (and only moving them on otherwise).
void MixForClock(const std::vector<ChannelRef>& channels, std::int64_t frames);
