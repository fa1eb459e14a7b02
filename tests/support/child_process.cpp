/*
 * Runs a command in a forked child whose standard output and error go to fresh files under /tmp,
 * polls it until it exits or its timeout passes, then reads both files back as text and deletes
 * them. ExecChild runs only in the child after fork. RunChild waits, kills the child on timeout
 * and folds the wait status into one number. Lines splits such text for line-by-line checks.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/file_bytes.h"

namespace {

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const ChildOptions& options,
                            int out, int err) {
  // Descriptors 1 and 2 now point at the temporary files, so everything the child writes can be
  // read by path once it has gone.
  dup2(out, 1);
  dup2(err, 2);
  for (const std::string& name : options.unset_env) unsetenv(name.c_str());
  // putenv keeps the pointer it is given rather than copying the string; the strings belong to
  // options, which stays alive in the child until exec replaces it.
  for (const std::string& pair : options.set_env) putenv(const_cast<char*>(pair.c_str()));
  // Exit code 126 means the folder could not be entered, and 127 means execvp returned; execvp
  // searches PATH for argv[0].
  if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  ChildRun run;
  char out_path[] = "/tmp/brivanta-child-out-XXXXXX";
  char err_path[] = "/tmp/brivanta-child-err-XXXXXX";
  const int out = mkstemp(out_path), err = mkstemp(err_path);
  const pid_t pid = fork();
  if (pid == 0) ExecChild(argv, options, out, err);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeout_seconds);
  int raw = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 5 ms.
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child, so raw holds its signal; status then becomes 128
      // + 9 = 137.
      waitpid(pid, &raw, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // For example, exit(3) gives 3, and death by SIGKILL gives 137.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  close(out);
  close(err);
  run.out = ReadFileText(out_path);
  run.err = ReadFileText(err_path);
  unlink(out_path);
  unlink(err_path);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}
