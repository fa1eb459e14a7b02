// One Ogg Vorbis stream decoded as several stretches at once, each on a thread of its own
// with a file handle of its own, each from a sample-exact seek straight into its place in
// the one buffer that holds the whole sound.
#include <vorbis/vorbisfile.h>

#include <system_error>
#include <thread>
#include <vector>

#include "framework/ogg_memory.h"
#include "framework/sound_decoder.h"

namespace {

// Frames asked of vorbisfile at a time.
constexpr long kReadFrames = 4096;

// Frames begin..end of the stream into out (end * channels samples from the sound's
// start); at the stream's end the stream must end there too.
bool DecodeStretch(const unsigned char* data, std::size_t size, int channels, long rate,
                   std::int64_t begin, std::int64_t end, std::int64_t total, std::int16_t* out) {
  MemoryReader memory{data, size, 0};
  OggVorbis_File file;
  if (OpenOggInMemory(memory, file) != 0) return false;
  bool ok = begin == 0 || ov_pcm_seek(&file, begin) == 0;
  std::int64_t at = begin;
  while (ok && at < end) {
    const long frames = end - at < kReadFrames ? static_cast<long>(end - at) : kReadFrames;
    int section = 0;
    const long got = ov_read(&file, reinterpret_cast<char*>(out + (at - begin) * channels),
                             frames * channels * 2, 0, 2, 1, &section);
    const vorbis_info* info = got > 0 ? ov_info(&file, section) : nullptr;
    ok = info != nullptr && info->channels == channels && info->rate == rate;
    if (ok) at += got / (2 * channels);
  }
  if (ok && end == total) {
    char probe[4];
    int section = 0;
    ok = ov_read(&file, probe, sizeof probe, 0, 2, 1, &section) == 0;
  }
  ov_clear(&file);
  return ok;
}

}  // namespace

bool DecodeOggStretches(const unsigned char* data, std::size_t size, int channels, long rate,
                        std::int64_t total, int stretches, SampleBuffer& out) {
  // Left unwritten: each stretch's thread is the first to touch its part.
  out.clear();
  out.resize(static_cast<std::size_t>(total) * channels);
  // One flag a stretch, each written by its own thread only (no vector<bool>: its bits
  // share bytes).
  std::vector<char> done(static_cast<std::size_t>(stretches), 0);
  auto decode = [&](int i) {
    const std::int64_t begin = total * i / stretches;
    const std::int64_t end = total * (i + 1) / stretches;
    done[i] =
        DecodeStretch(data, size, channels, rate, begin, end, total, out.data() + begin * channels);
  };
  std::vector<std::thread> threads;
  std::vector<int> here;  // stretches no thread could be had for
  for (int i = 1; i < stretches; ++i) {
    try {
      threads.emplace_back(decode, i);
    } catch (const std::system_error&) {
      here.push_back(i);
    }
  }
  decode(0);
  for (int i : here) decode(i);
  for (std::thread& thread : threads) thread.join();
  for (char ok : done) {
    if (!ok) return false;
  }
  return true;
}
