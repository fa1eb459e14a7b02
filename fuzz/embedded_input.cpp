/*
 * Copies each fuzz input into the tail of one static heap block, and registers that tail once for
 * each length as an embedded file named by its size.
 */
#include "fuzz/embedded_input.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "framework/files.h"

std::string EmbedInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kMaxEmbeddedInput]);
  static std::set<std::size_t> registered;
  size = std::min(size, kMaxEmbeddedInput);
  // A 10-byte input starts 10 bytes before the block's end.
  std::uint8_t* start = block.get() + (kMaxEmbeddedInput - size);
  if (size) std::memcpy(start, data, size);
  const std::string name = "fuzz-input-" + std::to_string(size);
  if (registered.insert(size).second) RegisterEmbeddedFile(name, start, size);
  return "incbin::" + name;
}
