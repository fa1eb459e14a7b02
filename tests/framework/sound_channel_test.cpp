// Channels on the silent mixer: what they put into the mixed output, and when they play.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "sound_fixtures.h"

namespace {

using Samples = std::vector<std::int16_t>;

// Frame i of the ramp: i + 1, starting again after 20,000 so that it stays well under the
// mix bus limiter's ceiling.
std::int16_t RampValue(int frame) {
  return static_cast<std::int16_t>(frame % 20000 + 1);
}

// A mono sound whose every sample tells where the channel stood.
SoundRef Ramp(int frames) {
  Samples samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[i] = RampValue(i);
  return LoadSound(EmbedForTest(WavFile(WavLayout(), Pcm16(samples))), 0);
}

SoundRef Constant(std::int16_t value, int frames) {
  return LoadSound(EmbedForTest(WavFile(WavLayout(), Pcm16(Samples(frames, value)))), 0);
}

// The stereo output of the ramp from frame `first` (0-based) for `count` frames.
Samples RampFrames(int first, int count) {
  Samples out;
  for (int i = 0; i < count; ++i) {
    const std::int16_t v = RampValue(first + i);
    out.insert(out.end(), {v, v});
  }
  return out;
}

Samples Silence(int frames) {
  return Samples(static_cast<std::size_t>(frames) * 2, 0);
}

Samples Joined(std::initializer_list<Samples> parts) {
  Samples out;
  for (const Samples& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class SoundChannelTest : public SilentAudioTest {};

}  // namespace

TEST_F(SoundChannelTest, CuedChannelIsSilentUntilResumedFromItsStart) {
  const SoundRef ramp = Ramp(500);
  const ChannelRef channel = Cue(ramp);
  ASSERT_TRUE(channel);
  EXPECT_EQ(Playing(channel), 0);
  EXPECT_EQ(Mix(100), Silence(100));
  EXPECT_EQ(Playing(channel), 0);

  SetPaused(channel, 0);
  EXPECT_EQ(Playing(channel), 1);
  EXPECT_EQ(Mix(kMixBusDelay + 50), Delayed(RampFrames(0, 50)));
}

TEST_F(SoundChannelTest, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
  const ChannelRef channel = Play(Ramp(500));
  EXPECT_EQ(Mix(120), Delayed(RampFrames(0, 120 - kMixBusDelay)));

  // What was in flight when the pause came still goes out.
  SetPaused(channel, 1);
  EXPECT_EQ(Playing(channel), 0);
  EXPECT_EQ(Mix(kMixBusDelay + 64),
            Joined({RampFrames(120 - kMixBusDelay, kMixBusDelay), Silence(64)}));
  EXPECT_EQ(ChannelPositionForTest(channel), 120);

  SetPaused(channel, 0);
  EXPECT_EQ(Playing(channel), 1);
  EXPECT_EQ(Mix(kMixBusDelay + 30), Delayed(RampFrames(120, 30)));
}

TEST_F(SoundChannelTest, SoundEndsAtItsLastFrame) {
  const ChannelRef channel = Play(Ramp(1000));
  Mix(999);
  EXPECT_EQ(Playing(channel), 1);
  Mix(1);
  EXPECT_EQ(Playing(channel), 0);
  EXPECT_EQ(ChannelPositionForTest(channel), 1000);

  // The last frames go out after the channel is done, as far behind as the bus holds them.
  EXPECT_EQ(Mix(kMixBusDelay), RampFrames(1000 - kMixBusDelay, kMixBusDelay));

  // Across a mix: the end is followed by silence, and a resume starts nothing again.
  const ChannelRef second = Play(Ramp(10));
  EXPECT_EQ(Mix(kMixBusDelay + 16), Delayed(Joined({RampFrames(0, 10), Silence(6)})));
  SetPaused(second, 0);
  EXPECT_EQ(Playing(second), 0);
  EXPECT_EQ(Mix(4), Silence(4));
}

TEST_F(SoundChannelTest, StopSilencesAtOnceForGood) {
  const ChannelRef channel = Play(Ramp(500));
  Mix(200);
  Stop(channel);
  EXPECT_EQ(Playing(channel), 0);
  // Only what was already in flight still goes out.
  EXPECT_EQ(Mix(kMixBusDelay + 10),
            Joined({RampFrames(200 - kMixBusDelay, kMixBusDelay), Silence(10)}));
  SetPaused(channel, 0);
  EXPECT_EQ(Playing(channel), 0);
  EXPECT_EQ(Mix(10), Silence(10));

  const ChannelRef cued = Cue(Ramp(500));
  Stop(cued);
  SetPaused(cued, 0);
  EXPECT_EQ(Playing(cued), 0);
}

// Sums past the limiter's ceiling are its concern (sound_limiter_test.cpp).
TEST_F(SoundChannelTest, OverlappingChannelsSum) {
  struct Case {
    std::int16_t a, b, sum;
  };
  const Case cases[] = {
      {1000, 2000, 3000},
      {-1000, 300, -700},
      {14000, 15000, 29000},
      {29203, -29000, 203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
    const ChannelRef first = Play(Constant(c.a, 20));
    // The second starts 5 frames later, so the first sounds alone before it.
    const Samples start = Mix(5);
    const ChannelRef second = Play(Constant(c.b, 20));
    const Samples rest = Mix(20 + kMixBusDelay);
    EXPECT_EQ(Joined({start, rest}),
              Delayed(Joined({Samples(10, c.a), Samples(30, c.sum), Samples(10, c.b)})));
    EXPECT_EQ(Playing(first), 0);
    EXPECT_EQ(Playing(second), 0);
  }
}

// Shots play on channels the game never keeps; far more of them than the mixer's first
// room must all sound together.
TEST_F(SoundChannelTest, ChannelsNobodyKeepsPlayToTheirEnd) {
  const SoundRef one = Constant(1, 100);
  for (int i = 0; i < 600; ++i) Play(one);
  EXPECT_EQ(Mix(kMixBusDelay + 100), Delayed(Samples(200, 600)));
  EXPECT_EQ(Mix(1), Silence(1));

  // A cued channel that nobody keeps can never be resumed, and costs nothing.
  for (int i = 0; i < 600; ++i) Cue(one);
  Play(one);
  EXPECT_EQ(Mix(kMixBusDelay + 2), Delayed(Samples(4, 1)));
}

TEST_F(SoundChannelTest, StereoSidesStaySeparate) {
  const SoundRef sound =
      LoadSound(EmbedForTest(WavFile(WavLayout().Channels(2), Pcm16({100, -5, 200, -6}))), 0);
  const ChannelRef channel = Play(sound);
  const ChannelRef mono = Play(Constant(1000, 2));
  EXPECT_EQ(Mix(kMixBusDelay + 3), Delayed({1100, 995, 1200, 994, 0, 0}));
}

TEST_F(SoundChannelTest, NullArgumentsAreIgnored) {
  EXPECT_FALSE(Play(nullptr));
  EXPECT_FALSE(Cue(nullptr));
  SetPaused(nullptr, 0);
  Stop(nullptr);
  EXPECT_EQ(Playing(nullptr), 0);
  EXPECT_EQ(SoundFrames(nullptr), 0);
  EXPECT_EQ(SoundSourceChannels(nullptr), 0);
  EXPECT_EQ(SoundSourceRate(nullptr), 0);
  EXPECT_EQ(AudioBufferFrames(), 0);
}

// Without a device the virtual clock moves the channels: a one-second sound plays for
// exactly 44,100 frames of clock time, and the capture holds what would have been heard.
TEST_F(SoundChannelTest, VirtualClockEndsSoundsOnTimeAndFeedsTheCapture) {
  const SoundRef second = Ramp(44100);
  StartAudioCapture();
  const ChannelRef channel = Play(second);
  AdvanceVirtualClockMs(600);
  SetPaused(channel, 1);
  AdvanceVirtualClockMs(250);
  SetPaused(channel, 0);
  AdvanceVirtualClockMs(399.99);
  EXPECT_EQ(Playing(channel), 1);
  EXPECT_EQ(ChannelPositionForTest(channel), 44099);
  AdvanceVirtualClockMs(0.01);
  EXPECT_EQ(Playing(channel), 0);
  AdvanceVirtualClockMs(10);
  const Samples captured = TakeAudioCapture();

  // 600 ms sounding, 250 ms paused, 400 ms sounding, 10 ms after the end: as the bus lets
  // it out, the whole run as long but late by the bus's delay.
  const Samples expected = Joined({Silence(kMixBusDelay), RampFrames(0, 26460), Silence(11025),
                                   RampFrames(26460, 44100 - 26460), Silence(441 - kMixBusDelay)});
  ASSERT_EQ(captured.size(), expected.size());
  EXPECT_EQ(captured, expected);

  // Taking ends the capture.
  Play(second);
  AdvanceVirtualClockMs(5);
  EXPECT_TRUE(TakeAudioCapture().empty());
}
