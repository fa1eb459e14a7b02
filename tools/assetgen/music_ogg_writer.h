#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::music {

// Encodes interleaved stereo 44,100 Hz samples as Ogg Vorbis (one logical stream with serial
// number `serial`, variable bit rate around 128 kbit/s) and writes it to `path`. Every frame
// given is kept: the stream's last granule position is exactly the frame count. Throws on
// failure.
void WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, uint32_t serial,
                    const std::string& title);

}  // namespace assetgen::music
