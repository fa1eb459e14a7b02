#pragma once
// The content files compiled into the program, in the order start-up registers them.

#include <cstddef>

struct ContentFile {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};

constexpr std::size_t kContentFileCount = 35;
extern const ContentFile kContentFiles[kContentFileCount];
