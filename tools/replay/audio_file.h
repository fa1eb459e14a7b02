#pragma once
// The run's mixed output written as it is made: a 16-bit stereo 44,100 Hz WAV file whose
// header gets its sizes when the file is closed.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class WavRecording {
 public:
  // False when the file cannot be made.
  bool Open(const std::string& path);
  // Interleaved stereo frames, appended.
  void Append(const std::vector<std::int16_t>& samples);
  // Writes the sizes into the header and closes the file; false on a write error.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  std::int64_t Frames() const { return samples_ / 2; }

 private:
  std::FILE* file_ = nullptr;
  std::int64_t samples_ = 0;
  bool failed_ = false;
};
