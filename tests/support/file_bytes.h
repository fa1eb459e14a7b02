#pragma once
// Whole files read and written in one call.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The bytes of a regular file, or nothing when there is no regular file of that name.
std::optional<Bytes> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// The same as text: empty where there is no file.
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);
