#pragma once
// Running a program as a child process with a changed environment, and what it left.

#include <string>
#include <vector>

struct ChildRun {
  int status = -1;  // exit code, or 128 + signal
  bool timed_out = false;
  std::string out, err;  // everything it wrote
};

struct ChildOptions {
  std::vector<std::string> set_env;    // "NAME=value"
  std::vector<std::string> unset_env;  // "NAME"
  std::string folder;                  // working folder ("" keeps the current one)
  double timeout_seconds = 300;
};

ChildRun RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
