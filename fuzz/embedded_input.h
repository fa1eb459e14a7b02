#pragma once
// A fuzz input as an embedded file: the loaders open it through "incbin::" like the game's
// own content.

#include <cstddef>
#include <cstdint>
#include <string>

// Inputs longer than this are cut (run the fuzzers with -max_len at most this).
inline constexpr std::size_t kMaxEmbeddedInput = 1 << 20;

// Copies the input so that it ends exactly where a heap block ends, so that a read past its
// end is caught, registers it (once for each length, since a registered name never changes)
// and returns its url.
std::string EmbedInput(const std::uint8_t* data, std::size_t size);
