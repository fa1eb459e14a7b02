#pragma once
// Private to the sound facility: turning the bytes of a sound file into 16-bit samples.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/sample_buffer.h"

// The mixer's rate: every sound is stored at it.
inline constexpr int kMixRate = 44100;
// Decoded sounds longer than this (in frames at the mixer's rate) are refused.
inline constexpr long kMaxSoundFrames = 30L * 60 * kMixRate;
// Source rates outside this range are refused: below it a tiny file would swell into a
// huge one at the mixer's rate.
inline constexpr int kMinSourceRate = 1000;
inline constexpr int kMaxSourceRate = 384000;

struct DecodedSound {
  SampleBuffer samples;  // interleaved, `channels` per frame
  int channels = 0;      // 1 or 2
  int rate = 0;          // frames per second
};

// RIFF/WAVE PCM, 8-bit unsigned or 16-bit signed, one or two channels, at its own rate.
bool DecodeWav(const unsigned char* data, std::size_t size, DecodedSound& out);
// Ogg Vorbis, one or two channels, at its own rate, exactly as vorbisfile reads it. A long
// stream is decoded in stretches side by side, as many as the processor's threads and its
// length make worth it.
bool DecodeOggVorbis(const unsigned char* data, std::size_t size, DecodedSound& out);
// The same in `pieces` stretches (1: straight through on the calling thread); the samples
// are the same whatever the count.
bool DecodeOggVorbisInPieces(const unsigned char* data, std::size_t size, int pieces,
                             DecodedSound& out);
// Frames 0..total of one seekable single-stream Ogg Vorbis file as `stretches` stretches
// decoded at once, each from a sample-exact seek into its place in out; false unless every
// stretch decoded whole and the stream ends at total.
bool DecodeOggStretches(const unsigned char* data, std::size_t size, int channels, long rate,
                        std::int64_t total, int stretches, SampleBuffer& out);

// Linear interpolation from `rate` to the mixer's rate; frames keep their channel count.
SampleBuffer ResampleToMixRate(SampleBuffer samples, int channels, int rate);

// Recognises the format by its content and leaves the sound at the mixer's rate.
// False for anything that is not a complete WAV or Ogg Vorbis sound of 1 or 2 channels.
bool DecodeSoundBytes(const unsigned char* data, std::size_t size, DecodedSound& out);
