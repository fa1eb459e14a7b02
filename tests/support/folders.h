#pragma once
// Temporary folders for tests: made fresh under /tmp, removed with everything in them.

#include <string>

// A new empty folder "/tmp/brivanta-<tag>-XXXXXX"; throws std::runtime_error when none can
// be made.
std::string MakeTempFolder(const std::string& tag);

// Removes the folder and everything in it, also where a test took the write permission
// away; says nothing when it is already gone.
void RemoveFolder(const std::string& path);

// A new temporary folder made the working directory; on destruction the previous working
// directory comes back and the folder goes with everything in it.
class TempWorkingFolder {
 public:
  explicit TempWorkingFolder(const std::string& tag = "work");
  ~TempWorkingFolder();
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string previous_;
  std::string path_;
};
