#pragma once
// The content files compiled into the program, in the order start-up registers them.

#include <cstddef>

struct ContentFile {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};

// The length of the list in cmake/embed.cmake.
constexpr std::size_t kContentFileCount = BRIVANTA_CONTENT_FILE_COUNT;
extern const ContentFile kContentFiles[kContentFileCount];
