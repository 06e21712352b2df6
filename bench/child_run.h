#pragma once
// Runs the game as a child process, its output discarded, and reports how it went: the benchmarks time
// it or read its memory, also while it runs (through /proc/PID).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pb::bench {

struct ChildRun {
  bool succeeded = false;   // exited by itself with status 0
  double milliseconds = 0;  // from the fork to the end of the wait
  long peakResidentKb = 0;  // the child's largest resident set
};

// `watch`, when given, is called with the child's id about every `period` until the child has ended.
inline ChildRun RunChild(std::vector<std::string> arguments, const std::function<void(pid_t)>& watch = {},
                         std::chrono::milliseconds period = std::chrono::milliseconds(100)) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ChildRun run;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // The game's own lines would bury the figures.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0) return run;
  pid_t waited = 0;
  if (watch) {
    while ((waited = wait4(child, &status, WNOHANG, &usage)) == 0) {
      watch(child);
      usleep(static_cast<useconds_t>(std::chrono::microseconds(period).count()));
    }
  } else {
    waited = wait4(child, &status, 0, &usage);
  }
  if (waited != child) return run;
  run.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakResidentKb = usage.ru_maxrss;
  return run;
}

}  // namespace pb::bench
