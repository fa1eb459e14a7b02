// The mix bus limiter: it looks 2 ms ahead, so sums that would pass the ceiling are turned
// down by a ramp that is complete when the loud frame goes out, and the gain recovers
// smoothly; everything under the ceiling goes out exactly as summed, 2 ms late.
#include <algorithm>
#include <cmath>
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
    EXPECT_EQ(Mix(kMixBusDelay + static_cast<int>(c.expected.size())),
              Delayed(BothSides(c.expected)));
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
    Samples loud = Mix(kMixBusDelay + kFrames);
    // From the first frame of the sum on (the delay's silence before it is the sum's own
    // jump, not the limiter's).
    loud.erase(loud.begin(), loud.begin() + 2 * kMixBusDelay);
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
    const Samples ducked = Mix(kMixBusDelay + 10);
    EXPECT_LT(ducked[2 * kMixBusDelay], 10000);
    EXPECT_GT(ducked[2 * kMixBusDelay], 0);
    // ... and by the release time and the look-ahead after the loud part it comes out
    // exactly as it is.
    Mix(kReleaseFrames + kMixBusDelay - 20);
    Play(quiet);
    const Samples recovered = Mix(kMixBusDelay + 10);
    EXPECT_EQ(Samples(recovered.begin() + 2 * kMixBusDelay, recovered.end()), Samples(20, 10000));
    ShutdownAudio();
    InitAudio();
  }
}

// The look-ahead: the gain glides down over the window before a loud frame goes out and
// stands at what that frame needs when it does. So a sum that jumps from silence, or from a
// quiet level, to far past the ceiling is turned down by a ramp instead of a step: from one
// frame to the next the gain moves by no more than its whole fall shared over the window.
// (Without looking ahead, eight full-level tones starting together jump by half of full
// scale in their first frame, and the gain drops at once to hold the first crest flat.)
TEST_F(SoundLimiterTest, LookAheadTurnsTheGainDownByARampBeforeTheLoudFrame) {
  struct Part {
    Samples sound;
    int copies;
  };
  struct Case {
    const char* name;
    std::vector<Part> parts;  // started together
  };
  constexpr int kFrames = 3000;
  Samples step(kFrames, 0);
  std::fill(step.begin() + kFrames / 2, step.end(), 32767);
  const Case cases[] = {
      {"eight full-level tones from silence", {{SineTone(kFrames, 1, 44100, 441, 32767), 8}}},
      {"eight full-scale noises from silence", {{Noise(kFrames), 8}}},
      {"a quiet level, then four times full scale", {{Samples(kFrames, 8000), 1}, {step, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> sum(kFrames, 0);
    for (const Part& part : c.parts) {
      const SoundRef sound = Mono(part.sound);
      for (int k = 0; k < part.copies; ++k) Play(sound);
      for (int i = 0; i < kFrames; ++i) sum[i] += part.copies * part.sound[i];
    }
    const Samples out = Mix(kMixBusDelay + kFrames);
    EXPECT_EQ(Samples(out.begin(), out.begin() + 2 * kMixBusDelay), Samples(2 * kMixBusDelay, 0));
    int loudest = 0, loudest_sum = 0;
    for (int i = 0; i < kFrames; ++i) loudest_sum = std::max(loudest_sum, std::abs(sum[i]));
    for (std::int16_t s : out) loudest = std::max(loudest, std::abs(s));
    EXPECT_EQ(loudest, kCeiling);
    // The gain each frame got, where the sum is loud enough to read it to within a rounding.
    const double fall = 1 - static_cast<double>(kCeiling) / loudest_sum;
    double last_gain = -1;
    for (int i = 0; i < kFrames; ++i) {
      const int heard = out[2 * (kMixBusDelay + i)];
      ASSERT_EQ(out[2 * (kMixBusDelay + i) + 1], heard);
      if (std::abs(sum[i]) < 4000) {
        last_gain = -1;
        continue;
      }
      const double gain = static_cast<double>(heard) / sum[i];
      if (last_gain >= 0) {
        ASSERT_LE(std::fabs(gain - last_gain), fall / (kMixBusDelay + 1) + 0.00025)
            << "frame " << i << ", sum " << sum[i];
      }
      last_gain = gain;
    }
  }
}

// The release: after the loud part the gain climbs back to 1 without a step, rising no
// faster than half a cosine over the release time allows, and never falling back.
TEST_F(SoundLimiterTest, GainRecoversSmoothlyWithinTheReleaseTime) {
  const SoundRef loud = Mono(Samples(100, 32767));
  for (int i = 0; i < 4; ++i) Play(loud);
  Mix(kMixBusDelay + 100);
  constexpr int kLevel = 20000;
  Play(Mono(Samples(kReleaseFrames + kMixBusDelay + 100, kLevel)));
  Samples release = Mix(kMixBusDelay + kReleaseFrames + kMixBusDelay + 100);
  release.erase(release.begin(), release.begin() + 2 * kMixBusDelay);
  ASSERT_LT(release.front(), kCeiling / 4 + 100);
  // The steepest rise of half a cosine from gain g to 1 over R frames is (1 - g) pi / 2R.
  const double steepest = kLevel * 3.1416 / (2 * kReleaseFrames);
  for (std::size_t i = 2; i < release.size(); i += 2) {
    ASSERT_GE(release[i], release[i - 2]) << "frame " << i / 2;
    ASSERT_LE(release[i] - release[i - 2], steepest + 1) << "frame " << i / 2;
  }
  EXPECT_EQ(release[2 * (kReleaseFrames + kMixBusDelay)], kLevel);
  EXPECT_EQ(release.back(), kLevel);
  EXPECT_LT(release[2 * (kReleaseFrames * 9 / 10)], kLevel);
}
