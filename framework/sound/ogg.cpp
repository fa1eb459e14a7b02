// Ogg Vorbis through vorbisfile, reading from the bytes in memory through callbacks: the
// whole file read straight through, or a long stream decoded as several stretches at once,
// each on a thread of its own with a file handle of its own, each from a sample-exact seek
// straight into its place in the one buffer that holds the whole sound.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "sound/decoders.h"

static_assert(std::endian::native == std::endian::little, "samples are read little-endian");

namespace {

// ---- Files in memory ----

// Each open file has a reader of its own, so one file's bytes can be decoded by several
// threads at once.
struct MemoryReader {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
};

std::size_t ReadMemory(void* out, std::size_t item_size, std::size_t items, void* source) {
  MemoryReader& file = *static_cast<MemoryReader*>(source);
  if (item_size == 0) return 0;
  const std::size_t left = file.size - file.pos;
  const std::size_t wanted = items > left / item_size ? left / item_size : items;
  std::memcpy(out, file.data + file.pos, wanted * item_size);
  file.pos += wanted * item_size;
  return wanted;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryReader& file = *static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file.pos);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file.size);
  if (offset > static_cast<ogg_int64_t>(file.size) - base || base + offset < 0) return -1;
  file.pos = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

// ov_open_callbacks over the reader, which must outlive the open file; 0 on success.
int OpenOggInMemory(MemoryReader& reader, OggVorbis_File& file) {
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  return ov_open_callbacks(&reader, &file, nullptr, 0, callbacks);
}

// ---- Whole pages ----

// Whether Ogg data ends where its streams end: vorbisfile decodes a file cut short up to
// its last whole page without complaint, so a cut is found here from the page layout.

constexpr std::size_t kPageHeaderBytes = 27;
constexpr unsigned char kEndOfStream = 0x04;

// True when the data is a run of whole Ogg pages whose last page ends its stream.
bool OggPagesComplete(const unsigned char* data, std::size_t size) {
  std::size_t pos = 0;
  bool ended = false;
  while (pos + 4 <= size && std::memcmp(data + pos, "OggS", 4) == 0) {
    if (size - pos < kPageHeaderBytes) return false;
    const unsigned char* page = data + pos;
    const std::size_t segments = page[26];
    if (size - pos - kPageHeaderBytes < segments) return false;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeaderBytes + i];
    const std::size_t page_size = kPageHeaderBytes + segments + body;
    if (size - pos < page_size) return false;
    ended = (page[5] & kEndOfStream) != 0;
    pos += page_size;
  }
  // Bytes after the last page that are not a page are ignored; the last page must end
  // its stream.
  return ended;
}

// ---- Stretches ----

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

// Every stretch into `samples`, which holds the whole sound; true when each decoded whole.
bool DecodeStretchesInto(const unsigned char* data, std::size_t size, int channels, long rate,
                         std::int64_t total, int stretches, std::int16_t* samples) {
  // One flag a stretch, each written by its own thread only (no vector<bool>: its bits
  // share bytes).
  std::vector<char> done(static_cast<std::size_t>(stretches), 0);
  auto decode = [&](int i) {
    const std::int64_t begin = total * i / stretches;
    const std::int64_t end = total * (i + 1) / stretches;
    done[i] =
        DecodeStretch(data, size, channels, rate, begin, end, total, samples + begin * channels);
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

// Frames 0..total of one seekable single-stream Ogg Vorbis file as `stretches` stretches
// decoded at once, each from a sample-exact seek into its place in out; false unless every
// stretch decoded whole and the stream ends at total.
bool DecodeOggStretches(const unsigned char* data, std::size_t size, int channels, long rate,
                        std::int64_t total, int stretches, SampleBuffer& out) {
  out.clear();
  // Each stretch's thread is the first to touch its part of the buffer.
  return out.AppendWritten(static_cast<std::size_t>(total) * channels, [&](std::int16_t* samples) {
    return DecodeStretchesInto(data, size, channels, rate, total, stretches, samples);
  });
}

// ---- Reading a file ----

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
  std::int16_t buffer[4096];
  for (;;) {
    int section = 0;
    // 16-bit signed little-endian, which is how the samples are kept.
    const long got =
        ov_read(&file, reinterpret_cast<char*>(buffer), sizeof buffer, 0, 2, 1, &section);
    if (got == 0) return true;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return false;
    const vorbis_info* info = ov_info(&file, section);
    if (info == nullptr || info->channels != channels || info->rate != rate) return false;
    const std::size_t count = static_cast<std::size_t>(got) / 2;
    if (samples.size() + count > static_cast<std::size_t>(kMaxSoundFrames) * channels) return false;
    samples.Append(buffer, count);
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
