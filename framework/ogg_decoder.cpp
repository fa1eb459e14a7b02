// Ogg Vorbis through vorbisfile, reading from the bytes in memory through callbacks.
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "framework/ogg_page_check.h"
#include "framework/sound_decoder.h"

static_assert(std::endian::native == std::endian::little, "samples are read little-endian");

namespace {

struct MemoryFile {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

std::size_t ReadMemory(void* out, std::size_t item_size, std::size_t items, void* source) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  if (item_size == 0) return 0;
  const std::size_t left = file.size - file.pos;
  const std::size_t wanted = items > left / item_size ? left / item_size : items;
  std::memcpy(out, file.data + file.pos, wanted * item_size);
  file.pos += wanted * item_size;
  return wanted;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryFile& file = *static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file.pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file.size);
  if (offset > static_cast<ogg_int64_t>(file.size) - base || base + offset < 0) return -1;
  file.pos = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

// Reads the whole stream as 16-bit little-endian signed samples; false on a read error or
// when the channel count or rate changes between chained streams.
bool ReadAll(OggVorbis_File& file, std::size_t file_size, int channels, long rate,
             std::vector<std::int16_t>& samples) {
  // The length the last page claims, trusted for the reservation only when the file's size
  // makes it believable (Vorbis packs a second of sound into no less than ~1/100 of it).
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  if (total > 0 && total <= kMaxSoundFrames &&
      static_cast<std::uint64_t>(total) * channels * 2 <= file_size * 100) {
    samples.reserve(static_cast<std::size_t>(total) * channels);
  }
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

}  // namespace

bool DecodeOggVorbis(const unsigned char* data, std::size_t size, DecodedSound& out) {
  if (!OggPagesComplete(data, size)) return false;
  MemoryFile memory{data, size, 0};
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  bool ok = info != nullptr && (info->channels == 1 || info->channels == 2) &&
            info->rate >= kMinSourceRate && info->rate <= kMaxSourceRate;
  if (ok) {
    out.channels = info->channels;
    out.rate = static_cast<int>(info->rate);
    ok = ReadAll(file, size, out.channels, info->rate, out.samples) && !out.samples.empty();
  }
  ov_clear(&file);
  return ok;
}
