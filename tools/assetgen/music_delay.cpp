/*
 * Makes a stereo ping-pong echo of a mono signal from two circular delay lines of equal length.
 * Each slot is read before it is overwritten, so the outputs lag by one full delay and carry only
 * echoes, never the dry input. The input, high-passed at 250 Hz, enters only the left line. Each
 * line's output is low-passed at 4500 Hz, scaled by the feedback and written into the other line,
 * so the repeats alternate sides and grow darker.
 */
#include "music_delay.h"

#include <cstddef>

#include "sound_filters.h"
#include "sound_oscillators.h"

namespace assetgen::music {

void PingPongEcho(const std::vector<float>& in, double delay_seconds, double feedback,
                  std::vector<float>& out_left, std::vector<float>& out_right) {
  const size_t length = static_cast<size_t>(delay_seconds * audio::kSampleRate + 0.5);
  std::vector<float> line_left(length, 0.0f), line_right(length, 0.0f);
  audio::OnePole tone_left, tone_right, low_cut;
  tone_left.SetCutoff(4500.0);
  tone_right.SetCutoff(4500.0);
  low_cut.SetCutoff(250.0);
  out_left.assign(in.size(), 0.0f);
  out_right.assign(in.size(), 0.0f);
  size_t pos = 0;
  const float fb = static_cast<float>(feedback);
  for (size_t i = 0; i < in.size(); ++i) {
    const float from_left = line_left[pos];
    const float from_right = line_right[pos];
    out_left[i] = from_left;
    out_right[i] = from_right;
    const float x = static_cast<float>(low_cut.Highpass(in[i]));
    // The input enters on the left; each side feeds the other.
    line_left[pos] = x + fb * static_cast<float>(tone_right.Lowpass(from_right));
    line_right[pos] = fb * static_cast<float>(tone_left.Lowpass(from_left));
    if (++pos == length) pos = 0;
  }
}

}  // namespace assetgen::music
