#pragma once

#include <string>
#include <vector>

namespace assetgen::audio {

// Writes `samples` (interleaved when `channels` is 2, each in [-1, 1]) as a 16-bit PCM WAV file
// at 44,100 Hz: the plain 44-byte header (RIFF, WAVE, a 16-byte "fmt " chunk, then the "data"
// chunk) and nothing else. Values outside [-1, 1] are clamped. Throws on an I/O failure.
void WriteWavFile(const std::string& path, int channels, const std::vector<float>& samples);

// The 16-bit value a float sample becomes in the file.
short ToPcm16(float sample);

}  // namespace assetgen::audio
