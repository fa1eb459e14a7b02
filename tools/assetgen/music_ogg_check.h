#pragma once

#include <cstddef>
#include <string>

namespace assetgen::music {

struct OggFacts {
  size_t frames = 0;  // sample frames a full decode yields
  int channels = 0;
  long rate = 0;
  long nominal_bitrate = 0;
  int logical_streams = 0;
  float peak = 0.0f;  // largest decoded sample magnitude
};

// Decodes the whole Ogg Vorbis file at `path`, the way a player would. Throws when the file
// cannot be read or is not a Vorbis stream.
OggFacts DecodeOggFacts(const std::string& path);

}  // namespace assetgen::music
