// The real output path: an SDL audio device (SDL's dummy driver in tests) whose callback
// mixes the channels on its own thread.
#include <chrono>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "sound_fixtures.h"

namespace {

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless(HeadlessOptions{.draw = false, .audio_device = true});
    InitAudio();
    if (AudioBufferFrames() == 0) GTEST_SKIP() << "no audio device could be opened";
  }
  void TearDown() override { ShutdownAudio(); }
};

// Waits in real time until the channel stops playing, or gives up after a few seconds.
bool WaitForEnd(const ChannelRef& channel) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Playing(channel)) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

TEST_F(SoundDeviceTest, CallbackPlaysTheWholeSoundInOrder) {
  EXPECT_EQ(AudioBufferFrames(), 256);
  constexpr int kFrames = 3000;
  std::vector<std::int16_t> ramp(kFrames);
  std::iota(ramp.begin(), ramp.end(), std::int16_t{1});
  const SoundRef sound = LoadSound(EmbedForTest(WavFile(WavLayout(), Pcm16(ramp))), 0);

  StartAudioCapture();
  const ChannelRef channel = Play(sound);
  ASSERT_TRUE(WaitForEnd(channel));
  EXPECT_EQ(ChannelPositionForTest(channel), kFrames);
  // The callback that mixed the last frames may still be handing them over.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<std::int16_t> captured = TakeAudioCapture();

  // Silence until the channel starts, then every frame once, on both sides.
  std::size_t start = 0;
  while (start < captured.size() && captured[start] == 0) ++start;
  ASSERT_GE(captured.size(), start + 2 * kFrames);
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(captured[start + 2 * i], i + 1) << "frame " << i;
    ASSERT_EQ(captured[start + 2 * i + 1], i + 1) << "frame " << i;
  }
}

TEST_F(SoundDeviceTest, PausedAndStoppedChannelsAreSilentOnTheDevice) {
  const SoundRef sound = LoadSound(
      EmbedForTest(WavFile(WavLayout(), Pcm16(std::vector<std::int16_t>(44100, 500)))), 0);
  const ChannelRef cued = Cue(sound);
  const ChannelRef stopped = Play(sound);
  Stop(stopped);
  StartAudioCapture();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::vector<std::int16_t> captured = TakeAudioCapture();
  EXPECT_FALSE(captured.empty());
  for (std::int16_t s : captured) ASSERT_EQ(s, 0);
  EXPECT_EQ(ChannelPositionForTest(cued), 0);
  EXPECT_EQ(Playing(cued), 0);
}
