// Reading, seeking and telling over bytes in memory, for vorbisfile's callbacks.
#include "framework/ogg_memory.h"

#include <cstring>

namespace {

// Reads whole items only: with 10 bytes left, item_size 4 and 5 items asked for, 2 items (8 bytes)
// are copied and 2 returned. A zero item_size returns 0 before the division.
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
  // Any end position from 0 to size inclusive is accepted; anything else fails with -1 and leaves
  // pos unchanged.
  if (offset > static_cast<ogg_int64_t>(file.size) - base || base + offset < 0) return -1;
  file.pos = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

}  // namespace

int OpenOggInMemory(MemoryReader& reader, OggVorbis_File& file) {
  // No close callback, so ov_clear leaves the reader and its bytes alone.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  return ov_open_callbacks(&reader, &file, nullptr, 0, callbacks);
}
