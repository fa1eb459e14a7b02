#pragma once
// Private to the sound facility.

#include <cstddef>

// True when the data is a run of whole Ogg pages whose last page ends its stream.
bool OggPagesComplete(const unsigned char* data, std::size_t size);
