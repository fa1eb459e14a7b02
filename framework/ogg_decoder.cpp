// Ogg Vorbis through vorbisfile, reading from the bytes in memory through callbacks.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <thread>

#include "framework/ogg_memory.h"
#include "framework/ogg_page_check.h"
#include "framework/sound_decoder.h"

static_assert(std::endian::native == std::endian::little, "samples are read little-endian");

namespace {

// A stretch shorter than this is not worth a thread of its own.
constexpr long kMinStretchSeconds = 2;
constexpr int kMaxStretches = 16;

// The length the last page claims, trusted only when the file's size makes it believable
// (Vorbis packs a second of sound into no less than ~1/100 of it); 0 otherwise.
ogg_int64_t BelievableLength(OggVorbis_File& file, std::size_t file_size, int channels) {
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  if (total > 0 && total <= kMaxSoundFrames &&
      static_cast<std::uint64_t>(total) * channels * 2 <= file_size * 100) {
    return total;
  }
  return 0;
}

// Reads the whole stream as 16-bit little-endian signed samples; false on a read error or
// when the channel count or rate changes between chained streams.
bool ReadAll(OggVorbis_File& file, std::size_t file_size, int channels, long rate,
             SampleBuffer& samples) {
  const ogg_int64_t total = BelievableLength(file, file_size, channels);
  if (total > 0) samples.reserve(static_cast<std::size_t>(total) * channels);
  char buffer[8192];
  for (;;) {
    int section = 0;
    // 16-bit signed little-endian, which is how the samples are kept.
    const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) return true;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return false;
    const vorbis_info* info = ov_info(&file, section);
    if (info == nullptr || info->channels != channels || info->rate != rate) return false;
    const std::size_t count = static_cast<std::size_t>(got) / 2;
    if (samples.size() + count > static_cast<std::size_t>(kMaxSoundFrames) * channels) return false;
    const std::size_t at = samples.size();
    samples.resize(at + count);
    std::memcpy(samples.data() + at, buffer, count * 2);
  }
}

int StretchesWorthIt(ogg_int64_t frames, long rate) {
  const long threads = std::max(1u, std::thread::hardware_concurrency());
  const ogg_int64_t by_length = frames / (kMinStretchSeconds * rate);
  return static_cast<int>(
      std::clamp<ogg_int64_t>(std::min<ogg_int64_t>(threads, by_length), 1, kMaxStretches));
}

// Side by side only where every stretch can seek to its first sample: one stream of a
// believable length in a file that seeks.
bool DecodeInStretches(OggVorbis_File& file, const unsigned char* data, std::size_t size,
                       int channels, long rate, int stretches, SampleBuffer& out) {
  if (stretches <= 1 || !ov_seekable(&file) || ov_streams(&file) != 1) return false;
  const ogg_int64_t total = BelievableLength(file, size, channels);
  if (total <= 0) return false;
  if (stretches > total) stretches = static_cast<int>(total);
  return DecodeOggStretches(data, size, channels, rate, total, stretches, out);
}

}  // namespace

bool DecodeOggVorbisInPieces(const unsigned char* data, std::size_t size, int pieces,
                             DecodedSound& out) {
  if (!OggPagesComplete(data, size)) return false;
  MemoryReader memory{data, size, 0};
  OggVorbis_File file;
  if (OpenOggInMemory(memory, file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = info != nullptr && (info->channels == 1 || info->channels == 2) &&
            info->rate >= kMinSourceRate && info->rate <= kMaxSourceRate;
  if (ok) {
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    const int stretches =
        pieces > 0 ? pieces : StretchesWorthIt(ov_pcm_total(&file, -1), info->rate);
    // Anything the stretches cannot take whole (a hole, a short stream) is left to the
    // straight read, which decides what the file holds.
    if (!DecodeInStretches(file, data, size, out.channels, info->rate, stretches, out.samples)) {
      out.samples.clear();
      ok = ReadAll(file, size, out.channels, info->rate, out.samples);
    }
    ok = ok && !out.samples.empty();
  }
  ov_clear(&file);
  return ok;
}

bool DecodeOggVorbis(const unsigned char* data, std::size_t size, DecodedSound& out) {
  return DecodeOggVorbisInPieces(data, size, 0, out);
}
