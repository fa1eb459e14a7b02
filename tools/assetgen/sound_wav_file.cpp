/*
 * Builds a whole 16-bit PCM WAV image in memory, a little-endian header followed by the samples,
 * and writes it to disk in one call; ToPcm16 is the quantisation the samples go through.
 */
#include "sound_wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace assetgen::audio {
namespace {

// Least significant byte first, as the RIFF layout requires.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

short ToPcm16(float sample) {
  // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so -32768 is never produced; 0.5 gives
  // 16383.5, which std::round takes away from zero to 16384.
  double scaled = std::round(std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0);
  return static_cast<short>(scaled);
}

void WriteWavFile(const std::string& path, int channels, const std::vector<float>& samples) {
  constexpr uint32_t kRate = 44100;
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + data_bytes);
  PutTag(bytes, "RIFF");
  PutU32(bytes, 36 + data_bytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // integer PCM
  PutU16(bytes, static_cast<uint16_t>(channels));
  PutU32(bytes, kRate);
  // Byte rate and block align follow from two bytes a sample per channel: stereo gives 176,400
  // bytes a second and 4 bytes a frame.
  PutU32(bytes, kRate * 2 * static_cast<uint32_t>(channels));
  PutU16(bytes, static_cast<uint16_t>(2 * channels));
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, data_bytes);
  for (float s : samples) PutU16(bytes, static_cast<uint16_t>(ToPcm16(s)));

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen::audio
