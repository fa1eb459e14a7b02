#pragma once
// The registry of files compiled into the program, opened as "incbin::" + name.
// The prefix is matched without regard to case, the name exactly.

#include <cstddef>
#include <string>
#include <vector>

struct EmbeddedBytes {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// 1 when the file was added; 0, and nothing changes, when the name is already registered.
int RegisterEmbeddedFile(const std::string& name, const void* data, std::size_t size);

// True when url has the "incbin::" prefix (any case).
bool IsEmbeddedUrl(const std::string& url);
// The bytes behind an "incbin::" url; false when the url names no registered file.
bool FindEmbeddedFile(const std::string& url, EmbeddedBytes& out);
// Every registered file's bytes, in the order of their names.
std::vector<EmbeddedBytes> RegisteredEmbeddedFiles();
