// Files on disk and the files compiled into the program, read and written as streams.

#include "framework/files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr char kPrefix[] = "incbin::";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

std::map<std::string, ByteView>& Registry() {
  static std::map<std::string, ByteView> registry;
  return registry;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class FileStream : public TStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file) {}
  ~FileStream() override { Close(); }
  std::size_t ReadBytes(void* out, std::size_t n) override {
    return file_ ? std::fread(out, 1, n, file_) : 0;
  }
  std::size_t WriteBytes(const void* data, std::size_t n) override {
    if (!file_) return 0;
    const std::size_t written = std::fwrite(data, 1, n, file_);
    if (written != n) failed_ = true;
    return written;
  }
  bool Close() override {
    if (!file_) return !failed_;
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// A read-only stream over bytes that live as long as the program.
class MemoryStream : public TStream {
 public:
  MemoryStream(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t ReadBytes(void* out, std::size_t n) override {
    const std::size_t count = std::min(n, size_ - position_);
    if (count) std::memcpy(out, data_ + position_, count);
    position_ += count;
    return count;
  }
  std::size_t WriteBytes(const void*, std::size_t) override { return 0; }
  bool Close() override { return true; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// True when url has the "incbin::" prefix (any case).
bool IsEmbeddedUrl(const std::string& url) {
  if (url.size() < kPrefixLength) return false;
  for (std::size_t i = 0; i < kPrefixLength; ++i) {
    if (Lower(url[i]) != kPrefix[i]) return false;
  }
  return true;
}

}  // namespace

// ---- Embedded files ----

int RegisterEmbeddedFile(const std::string& name, const void* data, std::size_t size) {
  auto [it, added] =
      Registry().emplace(name, ByteView{static_cast<const unsigned char*>(data), size});
  (void)it;
  return added ? 1 : 0;
}

bool FindEmbeddedFile(const std::string& url, ByteView& out) {
  if (!IsEmbeddedUrl(url)) return false;
  auto it = Registry().find(url.substr(kPrefixLength));
  if (it == Registry().end()) return false;
  out = it->second;
  return true;
}

// ---- Streams ----

int PathType(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
  if (S_ISREG(info.st_mode)) return 1;
  if (S_ISDIR(info.st_mode)) return 2;
  return 0;
}

StreamRef OpenFileRead(const std::string& url) {
  if (IsEmbeddedUrl(url)) {
    ByteView bytes;
    if (!FindEmbeddedFile(url, bytes)) return nullptr;
    return std::make_shared<MemoryStream>(bytes.data, bytes.size);
  }
  if (PathType(url) != 1) return nullptr;
  std::FILE* file = std::fopen(url.c_str(), "rb");
  if (!file) return nullptr;
  return std::make_shared<FileStream>(file);
}

StreamRef OpenFileWrite(const std::string& path) {
  if (IsEmbeddedUrl(path) || path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  return std::make_shared<FileStream>(file);
}

int ReadByte(const StreamRef& stream) {
  unsigned char byte = 0;
  if (stream) stream->ReadBytes(&byte, 1);
  return byte;
}

std::int32_t ReadInt(const StreamRef& stream) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  if (stream) stream->ReadBytes(bytes, 4);
  const std::uint32_t value =
      static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
      (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(value);
}

String ReadString(const StreamRef& stream, int n) {
  if (n <= 0) return String();
  String s(static_cast<std::size_t>(n), '\0');
  if (stream) stream->ReadBytes(s.data(), s.size());
  return s;
}

void WriteByte(const StreamRef& stream, int value) {
  const unsigned char byte = static_cast<unsigned char>(value & 0xFF);
  if (stream) stream->WriteBytes(&byte, 1);
}

void WriteInt(const StreamRef& stream, std::int32_t value) {
  const std::uint32_t v = static_cast<std::uint32_t>(value);
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 24)};
  if (stream) stream->WriteBytes(bytes, 4);
}

void WriteString(const StreamRef& stream, const String& s) {
  if (stream && !s.empty()) stream->WriteBytes(s.data(), s.size());
}

bool Close(const StreamRef& stream) {
  return stream ? stream->Close() : false;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
  return std::remove(path.c_str()) == 0;
}

bool ReadWholeFile(const std::string& url, std::vector<unsigned char>& out) {
  out.clear();
  if (IsEmbeddedUrl(url)) {
    ByteView bytes;
    if (!FindEmbeddedFile(url, bytes)) return false;
    out.assign(bytes.data, bytes.data + bytes.size);
    return true;
  }
  StreamRef stream = OpenFileRead(url);
  if (!stream) return false;
  unsigned char buffer[65536];
  std::size_t n;
  while ((n = stream->ReadBytes(buffer, sizeof buffer)) > 0)
    out.insert(out.end(), buffer, buffer + n);
  stream->Close();
  return true;
}

bool LoadContentBytes(const std::string& url, ByteView& view, std::vector<unsigned char>& storage) {
  if (IsEmbeddedUrl(url)) return FindEmbeddedFile(url, view);
  if (!ReadWholeFile(url, storage)) return false;
  view = ByteView{storage.data(), storage.size()};
  return true;
}
