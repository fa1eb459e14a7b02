/*
 * Runs the replay tool through the shell with its standard output and error sent to files in the
 * given folder, then reads the files back and sorts the output lines by prefix. RunReplay first
 * writes the script into the folder and passes its path and --dir. Field and FieldNumber then pull
 * key=value pairs out of the kept lines.
 */
#include "tests/replay/replay_runner.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "tests/support/file_bytes.h"

ReplayResult RunReplay(const std::string& script, const std::string& dir,
                       const std::string& flags) {
  const std::string script_path = dir + "/input.script";
  WriteFileText(script_path, script);
  return RunReplayCommand("'" + script_path + "' --dir '" + dir + "' " + flags, dir);
}

ReplayResult RunReplayCommand(const std::string& arguments, const std::string& dir) {
  const std::string out_path = dir + "/out.txt";
  const std::string err_path = dir + "/err.txt";
  // (A later redirection of standard output in `arguments` wins over this one.)
  const std::string command = std::string("'") + BRIVANTA_REPLAY + "' >'" + out_path + "' 2>'" +
                              err_path + "' " + arguments;
  ReplayResult r;
  const int raw = std::system(command.c_str());
  // The exit status if the tool exited normally, otherwise -1, as when a signal ended it.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFileText(out_path);
  r.err = ReadFileText(err_path);
  std::istringstream lines(r.out);
  std::string line;
  // Lines starting "P " and "H " are kept in order; of the "X " lines, only the last remains.
  while (std::getline(lines, line)) {
    if (line.rfind("P ", 0) == 0)
      r.presents.push_back(line);
    else if (line.rfind("H ", 0) == 0)
      r.table.push_back(line);
    else if (line.rfind("X ", 0) == 0)
      r.exit_line = line;
  }
  return r;
}

std::string Field(const std::string& line, const std::string& key) {
  // The leading space means a key is found only after another word, never at the start of the
  // line. For example, Field("P frame=12 heat=3", "frame") gives "12", with the value running to
  // the next space or the end of the line.
  const std::string tag = " " + key + "=";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return "";
  const std::size_t from = at + tag.size();
  return line.substr(from, line.find(' ', from) - from);
}

long FieldNumber(const std::string& line, const std::string& key) {
  // A missing key gives an empty string, which std::stol rejects by throwing
  // std::invalid_argument.
  return std::stol(Field(line, key));
}
