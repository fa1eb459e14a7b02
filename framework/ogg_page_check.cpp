// Whether Ogg data ends where its streams end: vorbisfile decodes a file cut short up to
// its last whole page without complaint, so a cut is found here from the page layout.
#include "framework/ogg_page_check.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t kPageHeaderBytes = 27;
constexpr unsigned char kEndOfStream = 0x04;
}  // namespace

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
