// Files on disk and the files compiled into the program, read and written as streams.

#include "framework/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/testing.h"

namespace {

bool unnamed_temporaries = true;

constexpr char kPrefix[] = "incbin::";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

std::map<std::string, ByteView>& Registry() {
  static std::map<std::string, ByteView> registry;
  return registry;
}

std::string& LastError() {
  static std::string reason;
  return reason;
}

// Keeps errno's words as the reason of a failure; `succeeded` is passed through, so that a
// step reads `ok = Noted(step() == 0)`.
bool Noted(bool succeeded) {
  if (!succeeded) LastError() = std::strerror(errno);
  return succeeded;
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
    if (!Noted(written == n)) failed_ = true;
    return written;
  }
  bool Close() override {
    if (!file_) return !failed_;
    if (!Noted(std::fflush(file_) == 0)) failed_ = true;
    if (!Noted(std::fclose(file_) == 0)) failed_ = true;
    file_ = nullptr;
    return !failed_;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in the folder last through a power loss; where the folder cannot be
// opened, the rename stands all the same.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Gives a file a name beside `target` that nothing else has: `make` is tried on one name
// after another (the first after this process, the others at random) while the name is
// taken. Every `make` creates its name exclusively, so that nothing already there under
// such a name, of whatever kind, is opened, followed or blocked on.
template <typename Make>
bool ClaimTemporaryName(const std::string& target, std::string& temp, Make make) {
  const std::string stem = target + ".tmp" + std::to_string(getpid());
  for (int attempt = 0; attempt < 64; ++attempt) {
    temp = stem;
    if (attempt > 0) {
      unsigned long long salt = 0;
      if (getrandom(&salt, sizeof salt, 0) != static_cast<ssize_t>(sizeof salt))
        salt = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
      char suffix[20];
      std::snprintf(suffix, sizeof suffix, "-%012llx", salt & 0xFFFFFFFFFFFFull);
      temp += suffix;
    }
    if (make(temp)) return true;
    if (errno != EEXIST) break;
  }
  temp.clear();
  return false;
}

// A new file for the bytes that are to replace `target`, in the target's folder. Where the
// file system allows, it has no name until it is complete (`temp` stays empty), so that a
// save cut short leaves nothing behind; otherwise it is made under a temporary name.
int CreateTemporary(const std::string& target, std::string& temp) {
  temp.clear();
  int fd = unnamed_temporaries
               ? open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
               : -1;
  if (fd >= 0) return fd;
  ClaimTemporaryName(target, temp, [&fd](const std::string& name) {
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd >= 0;
  });
  return fd;
}

// True when `name` is one that ClaimTemporaryName gives a save of the file `base`:
// base + ".tmp" + the saving process's id, and perhaps "-" and 12 hexadecimal digits.
bool IsTemporaryName(const std::string& name, const std::string& base, pid_t& pid) {
  const std::string stem = base + ".tmp";
  if (name.compare(0, stem.size(), stem) != 0) return false;
  std::size_t at = stem.size();
  long long value = 0;
  while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) &&
         value < 1LL << 32)
    value = value * 10 + (name[at++] - '0');
  if (at == stem.size() || name[stem.size()] == '0' || value > 0x7fffffff) return false;
  pid = static_cast<pid_t>(value);
  if (at == name.size()) return true;
  if (name[at] != '-' || name.size() - at != 13) return false;
  for (++at; at < name.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(name[at]);
    if (!std::isxdigit(c) || std::isupper(c)) return false;
  }
  return true;
}

// A save killed between naming its file and renaming it leaves that file behind (and
// without unnamed files, one killed at any moment of its writing). Each save removes what
// saves of the same target left: regular files of the temporary names, in the target's
// folder, owned by this user, whose process no longer runs; never a link or anything else.
void RemoveLeftovers(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* folder = opendir(FolderOf(target).c_str());
  if (!folder) return;
  const int folder_fd = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    pid_t pid = 0;
    if (!IsTemporaryName(entry->d_name, base, pid) || pid == getpid()) continue;
    struct stat info;
    if (fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != geteuid())
      continue;
    // (A process of another user answers EPERM: it runs.)
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    unlinkat(folder_fd, entry->d_name, 0);
  }
  closedir(folder);
}

// Gives the unnamed file open at `fd` a temporary name beside `target`.
bool NameTemporary(int fd, const std::string& target, std::string& temp) {
  const std::string open_file = "/proc/self/fd/" + std::to_string(fd);
  return ClaimTemporaryName(target, temp, [&open_file](const std::string& name) {
    return linkat(AT_FDCWD, open_file.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  });
}

// The bytes are gathered in memory and reach the disk only in Close: either in a new file
// (`temp_fd_`, named `temp_` at the latest then) that is renamed over `target_`, or, without
// a temporary file, over the target in place (through `target_fd_`).
class ReplaceStream : public TStream {
 public:
  ReplaceStream(std::string target, int target_fd, std::string temp, int temp_fd)
      : target_(std::move(target)),
        temp_(std::move(temp)),
        target_fd_(target_fd),
        temp_fd_(temp_fd) {}
  ~ReplaceStream() override { Finish(false); }
  std::size_t ReadBytes(void*, std::size_t) override { return 0; }
  std::size_t WriteBytes(const void* data, std::size_t n) override {
    if (done_) return 0;
    bytes_.append(static_cast<const char*>(data), n);
    return n;
  }
  bool Close() override {
    if (!done_) replaced_ = Finish(true);
    return replaced_;
  }

 private:
  bool Finish(bool commit) {
    if (done_) return false;
    done_ = true;
    bool ok = commit;
    if (temp_fd_ >= 0) {
      ok = ok && Noted(WriteAll(temp_fd_, bytes_) && fsync(temp_fd_) == 0);
      if (ok && temp_.empty()) ok = Noted(NameTemporary(temp_fd_, target_, temp_));
      ok = Noted(close(temp_fd_) == 0) && ok;
      ok = ok && Noted(std::rename(temp_.c_str(), target_.c_str()) == 0);
      if (ok) {
        SyncFolder(FolderOf(target_));
      } else if (!temp_.empty()) {
        unlink(temp_.c_str());
      }
    } else if (commit) {
      // Overwritten from the start and only then cut to length, so that the file is never
      // seen empty.
      ok = Noted(WriteAll(target_fd_, bytes_) &&
                 ftruncate(target_fd_, static_cast<off_t>(bytes_.size())) == 0 &&
                 fsync(target_fd_) == 0);
    }
    if (target_fd_ >= 0 && !Noted(close(target_fd_) == 0) && temp_fd_ < 0) ok = false;
    return ok;
  }

  std::string target_, temp_;
  int target_fd_, temp_fd_;  // -1: no existing file / no temporary file
  std::string bytes_;
  bool done_ = false, replaced_ = false;
};

// The path that a chain of symbolic links starting at `path` ends at (`path` itself when it
// is no link); empty for a loop.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::string target;
    if (!ReadSymlink(path, target)) return path;
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  errno = ELOOP;
  Noted(false);
  return "";
}

// Why the existing `target` cannot be replaced: a thing of another kind than a file or a
// folder (a device, a FIFO) is named as such, since the error of opening it says little.
void NoteCannotReplace(const std::string& target) {
  const int error = errno;
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    LastError() = "not a regular file";
    return;
  }
  errno = error;
  Noted(false);
}

// Gives the temporary file what the file it replaces had; false when the owner cannot be
// kept (another user's file that this user may write), when the rename would take it away.
bool TakeOwnerAndMode(int temp_fd, const struct stat& old) {
  struct stat made;
  if (fstat(temp_fd, &made) != 0) return false;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      fchown(temp_fd, old.st_uid, old.st_gid) != 0)
    return false;
  return fchmod(temp_fd, old.st_mode & 07777) == 0;
}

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
  // Opened without waiting, so that a FIFO put in the file's place never blocks; only a
  // regular file is read.
  const int fd = open(url.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = nullptr;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    return nullptr;
  }
  return std::make_shared<FileStream>(file);
}

StreamRef OpenFileWrite(const std::string& path) {
  if (IsEmbeddedUrl(path) || path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!Noted(file != nullptr)) return nullptr;
  return std::make_shared<FileStream>(file);
}

StreamRef OpenFileReplace(const std::string& path) {
  if (IsEmbeddedUrl(path) || path.empty()) return nullptr;
  const std::string target = FollowLinks(path);
  if (target.empty()) return nullptr;
  // The existing file, opened for writing without changing it: where that fails for any
  // reason but its absence, a write in place would fail too.
  const int target_fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat old;
  if (target_fd < 0) {
    if (errno != ENOENT) return NoteCannotReplace(target), nullptr;
  } else if (fstat(target_fd, &old) != 0 || !S_ISREG(old.st_mode) ||
             fcntl(target_fd, F_SETFL, 0) != 0) {
    NoteCannotReplace(target);
    close(target_fd);
    return nullptr;
  }
  RemoveLeftovers(target);
  std::string temp;
  int temp_fd = CreateTemporary(target, temp);
  if (temp_fd < 0 && target_fd < 0) return Noted(false), nullptr;
  if (temp_fd >= 0 && target_fd >= 0 && !TakeOwnerAndMode(temp_fd, old)) {
    close(temp_fd);
    if (!temp.empty()) unlink(temp.c_str());
    temp_fd = -1;
  }
  return std::make_shared<ReplaceStream>(target, target_fd, temp, temp_fd);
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

void UseUnnamedTemporaryFiles(bool use) {
  unnamed_temporaries = use;
}

const std::string& LastFileError() {
  return LastError();
}

bool Close(const StreamRef& stream) {
  return stream ? stream->Close() : false;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool ReadSymlink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(length));
      return !target.empty();
    }
    buffer.resize(buffer.size() * 2);
  }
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
