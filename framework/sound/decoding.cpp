// Sound files into samples at the mixer's rate: the format chosen by the file's first bytes,
// WAV read here, and every sound brought to the mixer's rate.
//
// RIFF/WAVE PCM: the chunks are walked in order (a chunk of odd size is followed by a pad
// byte), the "fmt " and "data" chunks are read wherever they stand, and every length is
// checked against the bytes that are there.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sound/decoders.h"

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool IdIs(const unsigned char* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct WavFormat {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// The format chunk's body; false unless it is PCM of a kind the mixer takes.
bool ReadFormat(const unsigned char* body, std::uint32_t size, WavFormat& format) {
  if (size < 16) return false;
  std::uint16_t tag = U16(body);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts 24 bytes in; its first two bytes are the real tag.
    if (size < 40) return false;
    tag = U16(body + 24);
  }
  if (tag != kFormatPcm) return false;
  format.channels = U16(body + 2);
  const std::uint32_t rate = U32(body + 4);
  const std::uint16_t block_align = U16(body + 12);
  format.bits = U16(body + 14);
  if (format.channels < 1 || format.channels > 2) return false;
  if (format.bits != 8 && format.bits != 16) return false;
  if (rate < kMinSourceRate || rate > kMaxSourceRate) return false;
  format.rate = static_cast<int>(rate);
  return block_align == format.channels * format.bits / 8;
}

void ConvertSamples(const unsigned char* data, std::size_t count, int bits, SampleBuffer& out) {
  out.clear();
  out.AppendWritten(count, [&](std::int16_t* to) {
    for (std::size_t i = 0; i < count; ++i) {
      to[i] = bits == 8 ? static_cast<std::int16_t>((data[i] - 128) * 256)
                        : static_cast<std::int16_t>(U16(data + 2 * i));
    }
    return true;
  });
}

// RIFF/WAVE PCM, 8-bit unsigned or 16-bit signed, one or two channels, at its own rate.
bool DecodeWav(const unsigned char* data, std::size_t size, DecodedSound& out) {
  if (size < 12 || !IdIs(data, "RIFF") || !IdIs(data + 8, "WAVE")) return false;
  WavFormat format;
  bool have_format = false;
  const unsigned char* samples = nullptr;
  std::uint64_t sample_bytes = 0;
  std::uint64_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* header = data + pos;
    const std::uint64_t body = pos + 8;
    const std::uint32_t chunk_size = U32(header + 4);
    if (chunk_size > size - body) return false;  // a chunk cut short: a truncated file
    if (IdIs(header, "fmt ")) {
      if (!ReadFormat(data + body, chunk_size, format)) return false;
      have_format = true;
    } else if (IdIs(header, "data") && samples == nullptr) {
      samples = data + body;
      sample_bytes = chunk_size;
    }
    pos = body + chunk_size + (chunk_size & 1);
  }
  if (!have_format || samples == nullptr) return false;

  const std::uint64_t frame_bytes = static_cast<std::uint64_t>(format.channels) * format.bits / 8;
  const std::uint64_t frames = sample_bytes / frame_bytes;
  if (frames == 0) return false;
  if (frames * kMixRate / format.rate > static_cast<std::uint64_t>(kMaxSoundFrames)) return false;
  ConvertSamples(samples, frames * format.channels, format.bits, out.samples);
  out.channels = format.channels;
  out.rate = format.rate;
  return true;
}

// Linear interpolation from `rate` to the mixer's rate; frames keep their channel count.
SampleBuffer ResampleToMixRate(SampleBuffer samples, int channels, int rate) {
  if (rate == kMixRate) return samples;
  const std::int64_t in_frames = static_cast<std::int64_t>(samples.size()) / channels;
  const std::int64_t out_frames = in_frames * kMixRate / rate;
  SampleBuffer out;
  out.AppendWritten(static_cast<std::size_t>(out_frames * channels), [&](std::int16_t* to) {
    for (std::int64_t j = 0; j < out_frames; ++j) {
      // Output frame j lies at j * rate / kMixRate input frames: whole part i, fraction t.
      const std::int64_t scaled = j * rate;
      const std::int64_t i = scaled / kMixRate;
      const double t = static_cast<double>(scaled % kMixRate) / kMixRate;
      const std::int64_t next = i + 1 < in_frames ? i + 1 : i;
      for (int c = 0; c < channels; ++c) {
        const double a = samples[static_cast<std::size_t>(i * channels + c)];
        const double b = samples[static_cast<std::size_t>(next * channels + c)];
        to[j * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
      }
    }
    return true;
  });
  return out;
}

}  // namespace

bool DecodeSoundBytes(const unsigned char* data, std::size_t size, DecodedSound& out) {
  if (data == nullptr || size < 4) return false;
  bool ok = false;
  if (std::memcmp(data, "RIFF", 4) == 0) {
    ok = DecodeWav(data, size, out);
  } else if (std::memcmp(data, "OggS", 4) == 0) {
    ok = DecodeOggVorbis(data, size, out);
  }
  if (!ok) return false;
  const std::int64_t frames = static_cast<std::int64_t>(out.samples.size()) / out.channels;
  if (frames * kMixRate / out.rate > kMaxSoundFrames) return false;
  out.samples = ResampleToMixRate(std::move(out.samples), out.channels, out.rate);
  return !out.samples.empty();
}
