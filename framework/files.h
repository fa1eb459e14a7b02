#pragma once
// Files: byte streams over files on disk and over the files compiled into the program, with
// the little-endian integer and fixed-length string reads and writes the high-score file is
// made of, and the registry of the compiled-in (embedded) files.
//
// Reads that meet the end of a stream stop there without an error: the missing bytes
// read as 0. A path that cannot be opened gives a null stream, and every operation on a
// null stream does nothing (reads give 0).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/strings.h"

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to n bytes; returns how many were read.
  virtual std::size_t ReadBytes(void* out, std::size_t n) = 0;
  // Writes n bytes; returns how many were written.
  virtual std::size_t WriteBytes(const void* data, std::size_t n) = 0;
  // Flushes and closes; true when every byte written reached the file.
  virtual bool Close() = 0;
};

using StreamRef = std::shared_ptr<TStream>;

// Bytes that live elsewhere.
struct ByteView {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
};

// ---- Embedded files, opened as "incbin::" + name ----
// The prefix is matched without regard to case, the name exactly.

// 1 when the file was added; 0, and nothing changes, when the name is already registered.
int RegisterEmbeddedFile(const std::string& name, const void* data, std::size_t size);
// The bytes behind an "incbin::" url; false when the url names no registered file.
bool FindEmbeddedFile(const std::string& url, ByteView& out);

// ---- Streams ----

// 0: no such path (or of another kind), 1: a regular file, 2: a directory.
int PathType(const std::string& path);

// A file on disk, or "incbin::" + name for an embedded file (read-only).
StreamRef OpenFileRead(const std::string& url);
// Creates the file or truncates it to empty.
StreamRef OpenFileWrite(const std::string& path);
// A stream whose bytes replace the whole file at `path` when Close succeeds; until then,
// and whenever Close fails, the file keeps what it held. It reaches exactly what writing
// the file in place would: a symbolic link is followed and stays a link; an existing file
// that this user could not write in place, or that is not a regular file, gives a null
// stream. The bytes go to a new file beside the target, with the old file's owner and
// permission bits, flushed to disk and then renamed over the target; the new file has no
// name until it is complete where the file system allows, and otherwise a unique one,
// made exclusively and without following links. Where no such file can be made (the
// folder is not writable), the existing file is overwritten in place. A stream dropped
// without Close writes nothing.
StreamRef OpenFileReplace(const std::string& path);

int ReadByte(const StreamRef& stream);
std::int32_t ReadInt(const StreamRef& stream);
// Exactly n bytes, one character per byte (missing bytes give code 0).
String ReadString(const StreamRef& stream, int n);
void WriteByte(const StreamRef& stream, int value);
void WriteInt(const StreamRef& stream, std::int32_t value);
void WriteString(const StreamRef& stream, const String& s);
// True when the stream was open and every write reached the file.
bool Close(const StreamRef& stream);
// Why the last OpenFileWrite, OpenFileReplace or Close of a file on disk that failed did
// so, in the C library's words ("No space left on device"), or "not a regular file" for a
// device or FIFO in the way of a replacement.
const std::string& LastFileError();

// The folder part of a path: cut at the last slash, "/" for the root, "." for a bare name.
std::string FolderOf(const std::string& path);
// The target of a symbolic link, however long; false when `path` is not a link.
bool ReadSymlink(const std::string& path, std::string& target);

// The whole content behind a url (file or embedded); false when it cannot be opened.
bool ReadWholeFile(const std::string& url, std::vector<unsigned char>& out);

// The bytes behind a url without copying embedded files: `view` points into the registry
// for "incbin::" urls, or into `storage` after reading a file from disk.
bool LoadContentBytes(const std::string& url, ByteView& view, std::vector<unsigned char>& storage);
