/*
 * Streams 16-bit stereo samples to a WAV file whose header is first written with zero sizes and
 * rewritten once the total is known. Open must come first. Append adds the samples as raw
 * little-endian bytes and counts them. Close seeks back to the start, rewrites the header, and
 * reports whether any write failed along the way, including the first header.
 */
#include "tools/replay/audio_file.h"

#include <array>

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBytesPerFrame = kChannels * 2;

// The 44-byte header of a PCM WAV file whose data chunk holds `data_bytes`.
std::array<unsigned char, 44> Header(std::uint32_t data_bytes) {
  std::array<unsigned char, 44> h{};
  std::size_t at = 0;
  auto text = [&](const char* four) {
    for (int i = 0; i < 4; ++i) h[at++] = static_cast<unsigned char>(four[i]);
  };
  auto little = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) h[at++] = static_cast<unsigned char>(value >> (8 * i));
  };
  text("RIFF");
  little(36 + data_bytes, 4);
  text("WAVE");
  text("fmt ");
  little(16, 4);  // the size of the format chunk
  little(1, 2);   // integer PCM
  little(kChannels, 2);
  little(kRate, 4);
  little(kRate * kBytesPerFrame, 4);
  little(kBytesPerFrame, 2);
  little(16, 2);  // bits a sample
  text("data");
  little(data_bytes, 4);
  return h;
}

}  // namespace

bool WavRecording::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  const auto header = Header(0);
  // A failed header write does not make Open return false; it is kept in failed_ and reported by
  // Close.
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return true;
}

void WavRecording::Append(const std::vector<std::int16_t>& samples) {
  if (file_ == nullptr || samples.empty()) return;
  std::vector<unsigned char> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<unsigned char>(v);
    bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  // samples_ counts int16 values, not frames, so Close's data size is twice it and Frames halves
  // it.
  samples_ += static_cast<std::int64_t>(samples.size());
}

bool WavRecording::Close() {
  if (file_ == nullptr) return false;
  const auto header = Header(static_cast<std::uint32_t>(samples_ * 2));
  if (std::fseek(file_, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
    failed_ = true;
  }
  if (std::fclose(file_) != 0) failed_ = true;
  // Clearing file_ makes a later Close return false and a later Append do nothing.
  file_ = nullptr;
  return !failed_;
}
