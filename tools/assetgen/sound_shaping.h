#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::audio {

// Largest absolute sample value.
float PeakOf(const std::vector<float>& samples);

// Scales the samples so that the largest one sits at `peak_db` dBFS. A silent buffer is left
// alone.
void NormalisePeak(std::vector<float>& samples, double peak_db);

// Raised-cosine fade over the first `in_samples` and the last `out_samples` samples, so the
// sound starts and stops without a click. The last sample ends at exactly zero.
void FadeEdges(std::vector<float>& samples, size_t in_samples, size_t out_samples);

// Removes any constant offset a one-sided waveform left behind.
void RemoveDcOffset(std::vector<float>& samples);

}  // namespace assetgen::audio
