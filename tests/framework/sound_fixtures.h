#pragma once
// Sound files made by the tests themselves: WAV files byte by byte, Ogg Vorbis through
// libvorbisenc, and a way to hand either to LoadSound.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/sound.h"

using Bytes = std::vector<unsigned char>;

struct WavChunk {
  std::string id;  // four characters
  Bytes body;
};

struct WavLayout {
  int format_tag = 1;  // PCM
  int channels = 1;
  int rate = 44100;
  int bits = 16;
  int block_align = -1;          // -1: channels * bits / 8
  std::vector<WavChunk> before;  // chunks between "fmt " and "data"
  bool data_first = false;       // "data" before "fmt "

  WavLayout& Tag(int v) { return format_tag = v, *this; }
  WavLayout& Channels(int v) { return channels = v, *this; }
  WavLayout& Rate(int v) { return rate = v, *this; }
  WavLayout& Bits(int v) { return bits = v, *this; }
  WavLayout& BlockAlign(int v) { return block_align = v, *this; }
  WavLayout& Before(std::vector<WavChunk> v) { return before = std::move(v), *this; }
  WavLayout& DataFirst() { return data_first = true, *this; }
};

// A RIFF/WAVE file with the given sample bytes; chunks of odd size get their pad byte.
Bytes WavFile(const WavLayout& layout, const Bytes& sample_bytes);
// 16-bit samples as little-endian bytes.
Bytes Pcm16(const std::vector<std::int16_t>& samples);

// Interleaved 16-bit samples encoded as Ogg Vorbis (empty when libvorbisenc is missing).
Bytes OggVorbisFile(const std::vector<std::int16_t>& samples, int channels, int rate);
bool CanEncodeVorbis();
// A sine tone, interleaved, the same on every channel.
std::vector<std::int16_t> SineTone(long frames, int channels, int rate, double hz,
                                   double amplitude);

// Registers the bytes as an embedded file (they stay alive for the whole run) and returns
// the url that LoadSound opens them by.
std::string EmbedForTest(Bytes bytes);

// Frames by which the mix bus holds the sum back: its limiter looks 2 ms ahead.
constexpr int kMixBusDelay = 88;
// The stereo samples as the bus puts them out: kMixBusDelay frames of silence first.
std::vector<std::int16_t> Delayed(const std::vector<std::int16_t>& stereo);

// The audio output silent (headless, no device) for every test, its channels gone after.
class SilentAudioTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Interleaved stereo: the next `frames` frames of everything that sounds.
  static std::vector<std::int16_t> Mix(int frames);
  // The sound played alone from its start for `frames` frames, as the bus lets it out.
  static std::vector<std::int16_t> PlayedAlone(const SoundRef& sound, int frames);
};
