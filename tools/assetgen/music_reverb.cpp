/*
 * Builds a wet-only stereo reverb from one mono input. Each Side sums eight damped feedback combs
 * in parallel and feeds the sum through four all-passes in series. The right Side uses delays 27
 * samples longer than the left. Reverberate delays the input by 700 samples, band-passes it,
 * scales it down and feeds the same signal to both sides. Both outputs are exactly as long as the
 * input, so any tail past its end is cut off.
 */
#include "music_reverb.h"

#include <array>
#include <cstddef>

#include "sound_filters.h"

namespace assetgen::music {
namespace {

class Comb {
 public:
  explicit Comb(size_t length) : buffer_(length, 0.0f) {}
  // Returns the sample written one buffer length ago. A one-pole low-pass in the feedback path
  // dulls each pass: damping 0 leaves the echo unfiltered, and values near 1 smooth it heavily.
  float Process(float in, float feedback, float damping) {
    const float out = buffer_[pos_];
    filtered_ = out * (1.0f - damping) + filtered_ * damping;
    buffer_[pos_] = in + filtered_ * feedback;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t pos_ = 0;
  float filtered_ = 0.0f;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
  // An all-pass with a fixed coefficient of 0.5; it smears the echoes without changing the overall
  // frequency balance.
  float Process(float in) {
    const float delayed = buffer_[pos_];
    const float out = delayed - in;
    buffer_[pos_] = in + delayed * 0.5f;
    if (++pos_ == buffer_.size()) pos_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t pos_ = 0;
};

// Delay lengths in samples, none a multiple of another; the right side runs a little longer.
constexpr std::array<size_t, 8> kCombLengths = {1103, 1171, 1249, 1327, 1399, 1459, 1531, 1601};
constexpr std::array<size_t, 4> kAllpassLengths = {547, 443, 337, 223};
// Added to every right-side length, so the right combs start at 1103 + 27 = 1130 samples.
constexpr size_t kStereoOffset = 27;
constexpr size_t kPreDelay = 700;  // about 16 ms

struct Side {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;

  // The offset lengthens every comb and every all-pass of this side.
  explicit Side(size_t offset) {
    for (size_t n : kCombLengths) combs.emplace_back(n + offset);
    for (size_t n : kAllpassLengths) allpasses.emplace_back(n + offset);
  }

  float Process(float in, float feedback, float damping) {
    float sum = 0.0f;
    for (Comb& comb : combs) sum += comb.Process(in, feedback, damping);
    // The all-passes run in series, each taking the previous one's output.
    for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
    return sum;
  }
};

}  // namespace

void Reverberate(const std::vector<float>& in, double decay, double damping,
                 std::vector<float>& out_left, std::vector<float>& out_right) {
  Side left(0), right(kStereoOffset);
  // Keep the low end and the brightest highs out of the tail: they only muddy and hiss.
  audio::Svf band;
  band.Set(1800.0, 0.35);
  const float feedback = static_cast<float>(decay);
  const float damp = static_cast<float>(damping);
  constexpr float kInputGain = 0.03f;
  // Outputs are resized to the input length and overwritten.
  out_left.assign(in.size(), 0.0f);
  out_right.assign(in.size(), 0.0f);
  for (size_t i = 0; i < in.size(); ++i) {
    // For the first kPreDelay samples the reverb receives silence.
    const float dry = i >= kPreDelay ? in[i - kPreDelay] : 0.0f;
    const float x = static_cast<float>(band.Process(dry).band) * kInputGain;
    out_left[i] = left.Process(x, feedback, damp);
    out_right[i] = right.Process(x, feedback, damp);
  }
}

}  // namespace assetgen::music
