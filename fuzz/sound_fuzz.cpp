// LoadSound on arbitrary bytes: it either refuses them or gives a sound of one or two
// source channels at a believable rate, which then plays through the silent mixer.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "fuzz/embedded_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HeadlessOptions options;
  options.draw = false;
  options.audio_device = false;
  UseHeadless(options);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SoundRef sound = LoadSound(EmbedInput(data, size), 0);
  if (!sound) return 0;
  const int channels = SoundSourceChannels(sound);
  const int rate = SoundSourceRate(sound);
  if (channels < 1 || channels > 2 || rate < 1000 || rate > 384000) std::abort();
  if (SoundFrames(sound) < 0) std::abort();
  // A little of it through the mixer, as the game would play it.
  const ChannelRef channel = Play(sound);
  std::vector<std::int16_t> mixed(2 * 1024);
  MixAudioForTest(mixed.data(), 1024);
  AdvanceVirtualClockMs(30);
  Playing(channel);
  Stop(channel);
  return 0;
}
