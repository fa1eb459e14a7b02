/*
 * Reads and writes whole files as byte vectors, with text forms that copy chars to and from those
 * bytes; ReadFileText goes through ReadFileBytes and turns a missing file into empty text.
 */
#include "tests/support/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

std::optional<Bytes> ReadFileBytes(const std::string& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path give nullopt instead of throwing. A
  // directory also gives nullopt.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep the first argument from being parsed as a function declaration.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  // trunc keeps a longer old file from leaving its tail behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileText(const std::string& path) {
  const Bytes bytes = ReadFileBytes(path).value_or(Bytes{});
  return std::string(bytes.begin(), bytes.end());
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, Bytes(text.begin(), text.end()));
}
