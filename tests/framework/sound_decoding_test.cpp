// LoadSound on files the tests make: what each format decodes to, and what it refuses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/sound.h"
#include "sound_fixtures.h"

namespace {

using Samples = std::vector<std::int16_t>;

class SoundDecodingTest : public SilentAudioTest {};

// Mono samples as the mixer gives them: the same value on both sides.
Samples BothSides(const Samples& mono) {
  Samples out;
  for (std::int16_t s : mono) out.insert(out.end(), {s, s});
  return out;
}

struct PcmCase {
  const char* name;
  WavLayout layout;
  Bytes sample_bytes;
  int source_channels;
  int source_rate;
  Samples mixed;  // the stereo output, frame by frame
};

std::vector<PcmCase> PcmCases() {
  const Samples mono = {0, 1, -1, 32767, -32768, 1234, -4321};
  const Samples stereo = {100, -100, 32767, -32768, 7, 8};
  return {
      {"16-bit mono", WavLayout(), Pcm16(mono), 1, 44100, BothSides(mono)},
      {"16-bit stereo", WavLayout().Channels(2), Pcm16(stereo), 2, 44100, stereo},
      // 8-bit samples are unsigned around 128.
      {"8-bit mono",
       WavLayout().Bits(8),
       {0, 128, 255, 1, 129},
       1,
       44100,
       BothSides({-32768, 0, 32512, -32512, 256})},
      {"8-bit stereo",
       WavLayout().Channels(2).Bits(8),
       {0, 255, 128, 64},
       2,
       44100,
       {-32768, 32512, 0, -16384}},
      {"a chunk of odd size before the data",
       WavLayout().Before({{"LIST", {'I', 'N', 'F', 'O', 'x'}}, {"fact", {7, 0, 0, 0}}}),
       Pcm16(mono), 1, 44100, BothSides(mono)},
      {"the data chunk before the format chunk", WavLayout().DataFirst(), Pcm16(mono), 1, 44100,
       BothSides(mono)},
      {"a trailing half frame is dropped",
       WavLayout().Channels(2),
       Pcm16({5, 6, 7}),
       2,
       44100,
       {5, 6}},
      // Every second output frame falls halfway between two input frames.
      {"22,050 Hz is converted by linear interpolation", WavLayout().Rate(22050),
       Pcm16({0, 100, 301, -300}), 1, 22050, BothSides({0, 50, 100, 201, 301, 1, -300, -300})},
      {"11,025 Hz stereo",
       WavLayout().Channels(2).Rate(11025),
       Pcm16({0, 400, 400, 0}),
       2,
       11025,
       {0, 400, 100, 300, 200, 200, 300, 100, 400, 0, 400, 0, 400, 0, 400, 0}},
  };
}

}  // namespace

TEST_F(SoundDecodingTest, PcmWavDecodesToExactSamples) {
  for (const PcmCase& c : PcmCases()) {
    SCOPED_TRACE(c.name);
    const SoundRef sound = LoadSound(EmbedForTest(WavFile(c.layout, c.sample_bytes)), 0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(SoundFrames(sound), static_cast<long>(c.mixed.size() / 2));
    EXPECT_EQ(SoundSourceChannels(sound), c.source_channels);
    EXPECT_EQ(SoundSourceRate(sound), c.source_rate);
    EXPECT_EQ(SoundSamplesForTest(sound), c.mixed);
  }
}

TEST_F(SoundDecodingTest, FormatIsRecognisedByContentNotByName) {
  const Bytes wav = WavFile(WavLayout(), Pcm16({1, 2, 3}));
  const std::string path = ::testing::TempDir() + "sound-named-like-ogg.ogg";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(wav.data(), 1, wav.size(), file);
  std::fclose(file);
  const SoundRef sound = LoadSound(path, 0);
  std::remove(path.c_str());
  ASSERT_TRUE(sound);
  EXPECT_EQ(SoundFrames(sound), 3);
}

TEST_F(SoundDecodingTest, MissingFileGivesNull) {
  EXPECT_FALSE(LoadSound("incbin::no-such-sound.wav", 0));
  EXPECT_FALSE(LoadSound("/nonexistent/folder/sound.wav", 0));
}

namespace {

struct RefusedCase {
  const char* name;
  Bytes bytes;
};

Bytes WithU32At(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  return bytes;
}

std::vector<RefusedCase> RefusedWavs() {
  const Bytes samples = Pcm16({1, 2, 3, 4});
  const Bytes good = WavFile(WavLayout(), samples);
  // In a plain file the format chunk's size stands at 16 and the data chunk's at 40.
  return {
      {"an empty file", {}},
      {"three bytes", {'R', 'I', 'F'}},
      {"a RIFF header alone", Bytes(good.begin(), good.begin() + 12)},
      {"not WAVE",
       [&] {
         Bytes b = good;
         b[8] = 'A';
         return b;
       }()},
      {"garbage", Bytes(200, 0xA5)},
      {"data cut short", Bytes(good.begin(), good.end() - 3)},
      {"a data size beyond the file", WithU32At(good, 40, 0xFFFFFFFF)},
      {"a format size beyond the file", WithU32At(good, 16, 0x7FFFFFFF)},
      {"a chunk after the data cut short",
       [] {
         const Bytes b =
             WavFile(WavLayout().DataFirst().Before({{"LIST", Bytes(20, 7)}}), Pcm16({1, 2, 3, 4}));
         return Bytes(b.begin(), b.end() - 6);
       }()},
      {"no data chunk", WavFile(WavLayout().Before({{"junk", {1, 2}}}), {})},
      {"no samples", WavFile(WavLayout(), {})},
      {"a format chunk too short", WithU32At(good, 16, 10)},
      {"zero channels", WavFile(WavLayout().Channels(0).BlockAlign(2), samples)},
      {"three channels", WavFile(WavLayout().Channels(3), Pcm16({1, 2, 3, 4, 5, 6}))},
      {"24-bit samples", WavFile(WavLayout().Bits(24), Bytes(12, 1))},
      {"floating point", WavFile(WavLayout().Tag(3).Bits(32), Bytes(16, 0))},
      {"a rate of zero", WavFile(WavLayout().Rate(0), samples)},
      {"an absurd rate", WavFile(WavLayout().Rate(2000000000), samples)},
      {"a rate far too low", WavFile(WavLayout().Rate(999), samples)},
      {"a block size that disagrees", WavFile(WavLayout().BlockAlign(3), samples)},
      // Two million frames at 1,000 Hz would become over half an hour at 44,100 Hz.
      {"an absurdly long result", WavFile(WavLayout().Rate(1000), Bytes(4'000'000, 0))},
  };
}

}  // namespace

TEST_F(SoundDecodingTest, BrokenWavGivesNull) {
  for (const RefusedCase& c : RefusedWavs()) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LoadSound(EmbedForTest(c.bytes), 0));
  }
}

// Every cut of a file whose data chunk comes last leaves that chunk short.
TEST_F(SoundDecodingTest, EveryTruncatedWavGivesNull) {
  const Bytes good = WavFile(WavLayout().Before({{"LIST", {1, 2, 3}}}), Pcm16({1, -2, 3, -4, 5}));
  ASSERT_TRUE(LoadSound(EmbedForTest(good), 0));
  for (std::size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(LoadSound(EmbedForTest(Bytes(good.begin(), good.begin() + size)), 0));
  }
}

namespace {

// How closely the output's left side follows the source's first channel (1: exactly).
double Correlation(const Samples& source, int channels, const Samples& stereo) {
  double sum_ab = 0, sum_aa = 0, sum_bb = 0;
  const std::size_t frames = std::min(source.size() / channels, stereo.size() / 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double a = source[i * channels];
    const double b = stereo[2 * i];
    sum_ab += a * b, sum_aa += a * a, sum_bb += b * b;
  }
  return sum_ab / std::sqrt(sum_aa * sum_bb);
}

struct VorbisCase {
  const char* name;
  int channels;
  int rate;
  long frames;
  long decoded_frames;  // at 44,100 Hz
};

}  // namespace

TEST_F(SoundDecodingTest, VorbisDecodesEveryFrameItHolds) {
  if (!CanEncodeVorbis()) GTEST_SKIP() << "libvorbisenc is not installed";
  const VorbisCase cases[] = {
      {"stereo", 2, 44100, 44100, 44100},
      {"mono, not a whole number of blocks", 1, 44100, 30001, 30001},
      {"mono at 22,050 Hz", 1, 22050, 11025, 22050},
  };
  for (const VorbisCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Samples source = SineTone(c.frames, c.channels, c.rate, 440, 12000);
    const SoundRef sound = LoadSound(EmbedForTest(OggVorbisFile(source, c.channels, c.rate)), 0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(SoundFrames(sound), c.decoded_frames);
    EXPECT_EQ(SoundSourceChannels(sound), c.channels);
    EXPECT_EQ(SoundSourceRate(sound), c.rate);
    if (c.rate == 44100) {
      // Lossy, but the tone is there: byte order and sign are right.
      EXPECT_GT(Correlation(source, c.channels, PlayedAlone(sound, static_cast<int>(c.frames))),
                0.95);
    }
  }
}

TEST_F(SoundDecodingTest, BrokenVorbisGivesNull) {
  if (!CanEncodeVorbis()) GTEST_SKIP() << "libvorbisenc is not installed";
  // Long enough for many audio pages: vorbisfile itself reads a file cut between pages
  // up to the cut without complaint.
  const Bytes good = OggVorbisFile(SineTone(88200, 2, 44100, 300, 9000), 2, 44100);
  ASSERT_TRUE(LoadSound(EmbedForTest(good), 0));
  std::vector<RefusedCase> cases = {
      {"the capture pattern alone", {'O', 'g', 'g', 'S'}},
      {"the capture pattern and garbage",
       [] {
         Bytes b(500, 0x5A);
         b[0] = 'O', b[1] = 'g', b[2] = 'g', b[3] = 'S';
         return b;
       }()},
      {"the headers only", Bytes(good.begin(), good.begin() + 200)},
      {"garbage after the first page",
       [&] {
         Bytes b = good;
         for (std::size_t i = 100; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7);
         return b;
       }()},
  };
  // Cuts through the audio pages, at a page's end included: the last page is missing.
  for (std::size_t size : {good.size() - 1, good.size() * 3 / 4, good.size() / 2}) {
    cases.push_back({"cut short", Bytes(good.begin(), good.begin() + size)});
  }
  for (std::size_t at = good.size() - 5; at > 4; --at) {
    if (good[at] == 'O' && good[at + 1] == 'g' && good[at + 2] == 'g' && good[at + 3] == 'S') {
      cases.push_back({"cut at a page boundary", Bytes(good.begin(), good.begin() + at)});
      break;
    }
  }
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LoadSound(EmbedForTest(c.bytes), 0));
  }
}

// A file cut anywhere is refused, never read out of bounds (this runs under ASan too).
TEST_F(SoundDecodingTest, VorbisCutAnywhereGivesNull) {
  if (!CanEncodeVorbis()) GTEST_SKIP() << "libvorbisenc is not installed";
  const Bytes good = OggVorbisFile(SineTone(5000, 1, 44100, 500, 9000), 1, 44100);
  for (std::size_t size = 0; size < good.size(); size += 37) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(LoadSound(EmbedForTest(Bytes(good.begin(), good.begin() + size)), 0));
  }
}

// Bytes changed at random in the header and the audio: each load is refused or gives a
// sound of sane length, and nothing is read or written out of bounds (under ASan).
TEST_F(SoundDecodingTest, CorruptedFilesNeverCrash) {
  std::vector<Bytes> originals = {
      WavFile(WavLayout().Channels(2).Before({{"LIST", {1, 2, 3}}}), Pcm16(Samples(64, 9))),
      WavFile(WavLayout().Rate(8000).Bits(8), Bytes(33, 200)),
  };
  if (CanEncodeVorbis()) {
    originals.push_back(OggVorbisFile(SineTone(8000, 2, 44100, 700, 8000), 2, 44100));
  }
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
  for (const Bytes& original : originals) {
    for (int round = 0; round < 150; ++round) {
      Bytes bytes = original;
      const int changes = 1 + static_cast<int>(next() % 6);
      for (int i = 0; i < changes; ++i) {
        // Mostly the first hundred bytes, where the headers are.
        const std::size_t span =
            next() % 4 == 0 ? bytes.size() : std::min<std::size_t>(100, bytes.size());
        bytes[next() % span] = static_cast<unsigned char>(next());
      }
      const SoundRef sound = LoadSound(EmbedForTest(std::move(bytes)), 0);
      if (sound) {
        EXPECT_GT(SoundFrames(sound), 0);
        EXPECT_LT(SoundFrames(sound), 10L * 44100 * 60);
      }
    }
  }
}
