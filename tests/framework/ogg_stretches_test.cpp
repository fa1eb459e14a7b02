// Ogg Vorbis decoded in stretches side by side gives the very samples of a straight
// decode, wherever the stretches meet (next to short blocks too) and however many there are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/sound/decoders.h"
#include "sound_fixtures.h"

namespace {

using Samples = std::vector<std::int16_t>;

// A rising tone under noise, with clicks that make the encoder switch to short blocks.
Samples Music(long frames, int channels, int rate) {
  Samples out;
  std::uint32_t noise = 99;
  for (long i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double tone = 9000 * std::sin(2 * 3.14159265358979 * (200 + 300 * t) * t);
    for (int c = 0; c < channels; ++c) {
      noise = noise * 1664525u + 1013904223u;
      double v = tone * (c == 0 ? 1.0 : 0.6) + static_cast<int>(noise >> 20) - 2048;
      if (i % 9000 < 40) v = (i % 2 ? 20000 : -20000);
      out.push_back(static_cast<std::int16_t>(v));
    }
  }
  return out;
}

struct StretchCase {
  const char* name;
  int channels;
  int rate;
  long frames;
};

DecodedSound Straight(const Bytes& file, bool& ok) {
  DecodedSound sound;
  ok = DecodeOggVorbisInPieces(file.data(), file.size(), 1, sound);
  return sound;
}

void ExpectSameAsStraight(const Bytes& file, const std::vector<int>& piece_counts) {
  bool straight_ok = false;
  const DecodedSound straight = Straight(file, straight_ok);
  for (int pieces : piece_counts) {
    SCOPED_TRACE(testing::Message() << pieces << " pieces");
    DecodedSound sound;
    const bool ok = DecodeOggVorbisInPieces(file.data(), file.size(), pieces, sound);
    ASSERT_EQ(ok, straight_ok);
    if (!ok) continue;
    EXPECT_EQ(sound.channels, straight.channels);
    EXPECT_EQ(sound.rate, straight.rate);
    ASSERT_EQ(sound.samples.size(), straight.samples.size());
    EXPECT_TRUE(sound.samples == straight.samples);
  }
}

}  // namespace

TEST(OggStretchesTest, EveryCountOfStretchesGivesTheStraightSamples) {
  if (!CanEncodeVorbis()) GTEST_SKIP() << "libvorbisenc is not installed";
  const StretchCase cases[] = {
      {"stereo, ten seconds", 2, 44100, 441000},
      {"mono, not a whole number of blocks", 1, 44100, 176417},
      {"mono at 22,050 Hz", 1, 22050, 90000},
      {"fewer frames than stretches", 2, 44100, 9},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = OggVorbisFile(Music(c.frames, c.channels, c.rate), c.channels, c.rate);
    bool ok = false;
    EXPECT_EQ(Straight(file, ok).samples.size(), static_cast<std::size_t>(c.frames * c.channels));
    EXPECT_TRUE(ok);
    // 0: the count DecodeOggVorbis itself chooses.
    ExpectSameAsStraight(file, {0, 2, 3, 7, 16});
  }
}

// A damaged page makes a hole that the straight decode steps over: the stretches leave
// such a file to it, so both agree on what it holds, or that it holds nothing.
TEST(OggStretchesTest, DamagedFilesDecodeAsStraightThrough) {
  if (!CanEncodeVorbis()) GTEST_SKIP() << "libvorbisenc is not installed";
  const Bytes good = OggVorbisFile(Music(220500, 2, 44100), 2, 44100);
  for (double where : {0.2, 0.5, 0.8, 0.97}) {
    SCOPED_TRACE(where);
    Bytes damaged = good;
    const std::size_t at = static_cast<std::size_t>(damaged.size() * where);
    for (std::size_t i = at; i < at + 16 && i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    ExpectSameAsStraight(damaged, {0, 4});
  }
}
