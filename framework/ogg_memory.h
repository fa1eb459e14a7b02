#pragma once
// Private to the sound facility: Ogg Vorbis files read by vorbisfile straight from bytes in
// memory. Each open file has a reader of its own, so one file's bytes can be decoded by
// several threads at once.

#include <vorbis/vorbisfile.h>

#include <cstddef>

struct MemoryReader {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
};

// ov_open_callbacks over the reader, which must outlive the open file; 0 on success.
int OpenOggInMemory(MemoryReader& reader, OggVorbis_File& file);
