/*
 * Maps names to byte ranges compiled into the program and resolves "incbin::" urls against that
 * map. Only pointer and size are stored, never a copy.
 */
#include "framework/embedded.h"

#include <map>

namespace {

constexpr char kPrefix[] = "incbin::";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

std::map<std::string, EmbeddedBytes>& Registry() {
  static std::map<std::string, EmbeddedBytes> registry;
  return registry;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int RegisterEmbeddedFile(const std::string& name, const void* data, std::size_t size) {
  auto [it, added] =
      Registry().emplace(name, EmbeddedBytes{static_cast<const unsigned char*>(data), size});
  (void)it;
  // A repeated name keeps its first bytes.
  return added ? 1 : 0;
}

bool IsEmbeddedUrl(const std::string& url) {
  if (url.size() < kPrefixLength) return false;
  for (std::size_t i = 0; i < kPrefixLength; ++i) {
    // kPrefix is lower case, so lowering the url's characters makes "INCBIN::" match too.
    if (Lower(url[i]) != kPrefix[i]) return false;
  }
  return true;
}

std::vector<EmbeddedBytes> RegisteredEmbeddedFiles() {
  std::vector<EmbeddedBytes> files;
  // The map's order makes the result sorted by name.
  for (const auto& [name, bytes] : Registry()) files.push_back(bytes);
  return files;
}

bool FindEmbeddedFile(const std::string& url, EmbeddedBytes& out) {
  if (!IsEmbeddedUrl(url)) return false;
  auto it = Registry().find(url.substr(kPrefixLength));
  if (it == Registry().end()) return false;
  out = it->second;
  return true;
}
