/*
 * Starts a child process with posix_spawn, blocks in waitpid until it ends, and turns the outcome
 * into a bool plus a log line. A failed start, a lost child, a non-zero exit and a signal each get
 * their own message.
 */
#include "tools/text-content/run_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/error_log.h"

extern char** environ;

namespace pb::text_content {

bool RunCommand(const std::vector<std::string>& argv) {
  assert(!argv.empty() && "a command needs a program");
  std::vector<char*> arguments;
  // These pointers borrow the strings in argv, which must stay unchanged until posix_spawn
  // returns. The list has to end with a null pointer.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn returns its error number instead of setting errno, hence strerror(spawnError).
  const int spawnError =
      posix_spawn(&child, argv.front().c_str(), nullptr, nullptr, arguments.data(), environ);
  if (spawnError != 0) {
    LogError("cannot run " + argv.front() + ": " + std::strerror(spawnError));
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR waits again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      LogError("lost " + argv.front() + ": " + std::strerror(errno));
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  LogError(argv.front() + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                             : " ended by signal " + std::to_string(WTERMSIG(status))));
  return false;
}

}  // namespace pb::text_content
