#pragma once
// Runs brivanta-replay on a script and parses what it prints.

#include <map>
#include <string>
#include <vector>

struct ReplayResult {
  int status = -1;                    // the tool's exit status
  std::string out;                    // everything on stdout
  std::string err;                    // everything on stderr
  std::vector<std::string> presents;  // the P lines
  std::vector<std::string> table;     // the H lines
  std::string exit_line;              // the X line
};

// Writes the script to a file in dir and runs the tool there (--dir dir) with extra flags.
ReplayResult RunReplay(const std::string& script, const std::string& dir,
                       const std::string& flags = "");
// Runs the tool with `arguments` as a shell gives them (redirections of its standard output
// included); its standard error, and its standard output unless redirected, are kept in dir.
ReplayResult RunReplayCommand(const std::string& arguments, const std::string& dir);
// The value of key=... in a P line, e.g. Field(line, "frame").
std::string Field(const std::string& line, const std::string& key);
long FieldNumber(const std::string& line, const std::string& key);
