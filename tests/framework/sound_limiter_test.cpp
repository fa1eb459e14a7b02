// The mix bus limiter: sums that would pass full scale are turned down at once and the gain
// recovers smoothly; everything under the ceiling goes out exactly as summed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "framework/app.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "sound_fixtures.h"

namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kCeiling = 29203;       // -1 dBFS
constexpr int kReleaseFrames = 4410;  // 100 ms

SoundRef Mono(const Samples& samples) {
  return LoadSound(EmbedForTest(WavFile(WavLayout(), Pcm16(samples))), 0);
}

// The mono samples on both sides, as the mixer puts them out.
Samples BothSides(const Samples& mono) {
  Samples out;
  for (std::int16_t s : mono) out.insert(out.end(), {s, s});
  return out;
}

// A noise burst at full scale: a fixed pseudo-random sequence, the same on every run.
Samples Noise(int frames) {
  Samples out(static_cast<std::size_t>(frames));
  std::uint32_t state = 12345;
  for (std::int16_t& s : out) {
    state = state * 1664525u + 1013904223u;
    s = static_cast<std::int16_t>(state >> 16);
  }
  out.front() = -32768;
  out.back() = 32767;
  return out;
}

// A full-level 441 Hz tone that swells in and dies away over 100 ms. Without looking
// ahead the limiter learns of a rise one crest at a time: against eight copies of a tone
// that jumps to full level within a cycle or two it can hold the ceiling, but not keep the
// slope between crests down to the tone's own.
Samples SwellingTone(int frames) {
  Samples tone = SineTone(frames, 1, 44100, 441, 32767);
  constexpr int kFade = 4410;
  for (int i = 0; i < kFade; ++i) {
    tone[i] = static_cast<std::int16_t>(tone[i] * i / kFade);
    tone[frames - 1 - i] = static_cast<std::int16_t>(tone[frames - 1 - i] * i / kFade);
  }
  return tone;
}

int LargestJump(const Samples& stereo) {
  int largest = 0;
  for (std::size_t i = 2; i < stereo.size(); ++i) {
    largest = std::max(largest, std::abs(stereo[i] - stereo[i - 2]));
  }
  return largest;
}

// The jumps of a sound played alone, from the silence before it to the silence after.
int LargestJumpOfSound(const Samples& mono) {
  Samples padded = {0};
  padded.insert(padded.end(), mono.begin(), mono.end());
  padded.push_back(0);
  return LargestJump(BothSides(padded));
}

class SoundLimiterTest : public SilentAudioTest {};

}  // namespace

TEST_F(SoundLimiterTest, SumsUnderTheCeilingComeOutUnchanged) {
  struct Case {
    const char* name;
    std::vector<Samples> sounds;  // started together
    Samples expected;             // mono
  };
  const Samples sine = SineTone(2000, 1, 44100, 441, kCeiling);
  Samples ramp(3000);
  std::iota(ramp.begin(), ramp.end(), std::int16_t{-1500});
  const Case cases[] = {
      {"a sine peaking at the ceiling", {sine}, sine},
      {"a ramp", {ramp}, ramp},
      {"two that add up to the ceiling",
       {Samples(50, 14601), Samples(50, 14602)},
       Samples(50, kCeiling)},
      {"a loud pair that cancels", {Samples(50, 32767), Samples(50, -32768)}, Samples(50, -1)},
      {"nothing playing", {}, Samples(50, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Samples& s : c.sounds) Play(Mono(s));
    EXPECT_EQ(Mix(static_cast<int>(c.expected.size())), BothSides(c.expected));
    EXPECT_EQ(MixBusCountsSoFar().limited, 0);
  }
}

// Eight copies of a full-level sound started together: a plain clamp would clip them hard.
TEST_F(SoundLimiterTest, EightLoudCopiesStayUnderTheCeilingAndRecover) {
  struct Case {
    const char* name;
    Samples sound;
  };
  constexpr int kFrames = 10000;
  const Case cases[] = {
      {"full-scale constant", Samples(kFrames, 32767)},
      {"full-level tone", SwellingTone(kFrames)},
      {"full-scale noise", Noise(kFrames)},
      {"just over the ceiling", Samples(kFrames, kCeiling / 8 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundRef sound = Mono(c.sound);
    for (int i = 0; i < 8; ++i) Play(sound);
    const Samples loud = Mix(kFrames);
    int loudest = 0;
    for (std::int16_t s : loud) loudest = std::max(loudest, std::abs(s));
    EXPECT_EQ(loudest, kCeiling);
    EXPECT_LE(LargestJump(loud), LargestJumpOfSound(c.sound));
    EXPECT_GT(MixBusCountsSoFar().limited, 0);

    // Silence stays exact zero while the gain is still down.
    EXPECT_EQ(Mix(10), Samples(20, 0));
    // A quiet sound just after is still turned down...
    const SoundRef quiet = Mono(Samples(10, 10000));
    Play(quiet);
    const Samples ducked = Mix(10);
    EXPECT_LT(ducked.front(), 10000);
    EXPECT_GT(ducked.front(), 0);
    // ... and by the release time after the loud part it comes out exactly as it is.
    Mix(kReleaseFrames - 20);
    Play(quiet);
    EXPECT_EQ(Mix(10), Samples(20, 10000));
    ShutdownAudio();
    InitAudio();
  }
}

// The release: after the loud part the gain climbs back to 1 without a step, rising no
// faster than half a cosine over the release time allows, and never falling back.
TEST_F(SoundLimiterTest, GainRecoversSmoothlyWithinTheReleaseTime) {
  const SoundRef loud = Mono(Samples(100, 32767));
  for (int i = 0; i < 4; ++i) Play(loud);
  Mix(100);
  constexpr int kLevel = 20000;
  Play(Mono(Samples(kReleaseFrames + 100, kLevel)));
  const Samples release = Mix(kReleaseFrames + 100);
  ASSERT_LT(release.front(), kCeiling / 4 + 100);
  // The steepest rise of half a cosine from gain g to 1 over R frames is (1 - g) pi / 2R.
  const double steepest = kLevel * 3.1416 / (2 * kReleaseFrames);
  for (std::size_t i = 2; i < release.size(); i += 2) {
    ASSERT_GE(release[i], release[i - 2]) << "frame " << i / 2;
    ASSERT_LE(release[i] - release[i - 2], steepest + 1) << "frame " << i / 2;
  }
  EXPECT_EQ(release[2 * kReleaseFrames], kLevel);
  EXPECT_EQ(release.back(), kLevel);
  EXPECT_LT(release[2 * (kReleaseFrames * 9 / 10)], kLevel);
}
