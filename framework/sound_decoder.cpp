// Choosing the decoder by the file's first bytes, and bringing every sound to the mixer's rate.
#include "framework/sound_decoder.h"

#include <cmath>
#include <cstring>
#include <utility>

// Linear interpolation between neighbouring input frames; channels and rate must be positive,
// since both divide here.
SampleBuffer ResampleToMixRate(SampleBuffer samples, int channels, int rate) {
  // At the mixer's rate the buffer is handed back as it came.
  if (rate == kMixRate) return samples;
  const std::int64_t in_frames = static_cast<std::int64_t>(samples.size()) / channels;
  // The frame count truncates: 100 frames at 22050 give 200, and 3 frames at 48000 give 2 (2.75
  // cut down).
  const std::int64_t out_frames = in_frames * kMixRate / rate;
  SampleBuffer out(static_cast<std::size_t>(out_frames * channels));
  for (std::int64_t j = 0; j < out_frames; ++j) {
    // Output frame j lies at j * rate / kMixRate input frames: whole part i, fraction t.
    const std::int64_t scaled = j * rate;
    const std::int64_t i = scaled / kMixRate;
    const double t = static_cast<double>(scaled % kMixRate) / kMixRate;
    // The last input frame has no successor, so it is interpolated with itself. At 22050, output
    // frame 3 gives scaled 66150, so i = 1 and t = 0.5, which is the mean of frames 1 and 2.
    const std::int64_t next = i + 1 < in_frames ? i + 1 : i;
    for (int c = 0; c < channels; ++c) {
      const double a = samples[static_cast<std::size_t>(i * channels + c)];
      const double b = samples[static_cast<std::size_t>(next * channels + c)];
      out[static_cast<std::size_t>(j * channels + c)] =
          static_cast<std::int16_t>(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

bool DecodeSoundBytes(const unsigned char* data, std::size_t size, DecodedSound& out) {
  // Fewer than four bytes cannot hold the format tag.
  if (data == nullptr || size < 4) return false;
  bool ok = false;
  if (std::memcmp(data, "RIFF", 4) == 0) {
    ok = DecodeWav(data, size, out);
  } else if (std::memcmp(data, "OggS", 4) == 0) {
    ok = DecodeOggVorbis(data, size, out);
  }
  if (!ok) return false;
  const std::int64_t frames = static_cast<std::int64_t>(out.samples.size()) / out.channels;
  // The length at the mixer's rate is checked before resampling, so an over-long sound is refused
  // before its larger buffer is made.
  if (frames * kMixRate / out.rate > kMaxSoundFrames) return false;
  out.samples = ResampleToMixRate(std::move(out.samples), out.channels, out.rate);
  // A sound too short to give one output frame counts as a failure.
  return !out.samples.empty();
}
