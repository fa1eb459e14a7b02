#pragma once
// The content files compiled into the program, in the order start-up registers them.

#include <cstddef>

#include "content_count.h"  // kContentFileCount, generated from the list in cmake/embed.cmake

struct ContentFile {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};

extern const ContentFile kContentFiles[kContentFileCount];
