/*
 * Starts a child with posix_spawn, its output redirected to two files, and watches it through a
 * pidfd so that waiting can have a time limit without collecting the child. RunProgram drives the
 * whole sequence: construct, wait, kill if still running, then collect. The process id is the
 * shared state: while it is positive the child is uncollected and may be signalled, and Finish or
 * the destructor must reap it exactly once. Errors from starting or watching are kept as text and
 * carried into the result instead of being thrown.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "tests/e2e/run_files.h"

extern char** environ;

namespace pb::e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// This process's environment with the given variables set or replaced.
std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // The "=" is part of the comparison, so overriding HOME replaces "HOME=/x" but leaves
    // "HOMEPAGE=y" alone.
    const bool replaced = std::ranges::any_of(
        overrides, [&](const auto& variable) { return text.starts_with(variable.first + "="); });
    if (!replaced) entries.emplace_back(text);
  }
  for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value);
  return entries;
}

// The null-terminated pointer array that exec wants; the texts must outlive it.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  // The pointers refer to the strings' own buffers, so the vector of texts must not grow or change
  // after this call.
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string ErrnoText(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Blocks until the child has ended, and starts the wait again when a signal handler interrupts it.
int Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ProgramRun RunProgram(const ProgramLaunch& launch) {
  ChildProgram child(launch);
  const bool ended = child.AwaitExit(launch.timeout);
  // Waiting also returns false when the child never started or poll failed. Those cases have a
  // failure text, and only its absence means the time ran out.
  const bool timedOut = !ended && child.Failure().empty();
  // The kill must come before Finish, which waits without a limit and would hang on a child that
  // is still running.
  if (!ended) child.Signal(SIGKILL);
  ProgramRun run = child.Finish();
  run.timedOut = timedOut;
  // The child may exit by itself between the end of the wait and the kill, so an exit code can
  // exist here. It is dropped to keep a timed-out run from looking like a normal exit.
  if (timedOut) run.exitCode.reset();
  return run;
}

ChildProgram::ChildProgram(const ProgramLaunch& launch)
    : _outFile(fs::path(launch.outputStem).concat(".stdout")),
      _errFile(fs::path(launch.outputStem).concat(".stderr")) {
  // By convention the first argument is the program itself, so the launch's arguments start at
  // index 1.
  std::vector<std::string> arguments{launch.program.string()};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<std::string> environment = ChildEnvironment(launch.environment);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<char*> envp = PointersTo(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _outFile.c_str(), kWrite, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _errFile.c_str(), kWrite, 0644);
  pid_t child = 0;
  // posix_spawn returns the error number instead of setting errno. The path is used as given, with
  // no search through PATH.
  const int spawnError = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawnError != 0) {
    _failure = ErrnoText("posix_spawn", spawnError);
    return;
  }
  // Stored before the watch is opened, so that a child that cannot be watched is still killed and
  // reaped.
  _pid = child;
  // Through syscall(): the pidfd_open declaration of Debian 12's C library lacks C linkage in C++.
  _exitWatch = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
  if (_exitWatch < 0) _failure = ErrnoText("pidfd_open", errno);
}

ChildProgram::~ChildProgram() {
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    Reap(_pid);
  }
  if (_exitWatch >= 0) close(_exitWatch);
}

bool ChildProgram::AwaitExit(milliseconds timeout) {
  if (_exitWatch < 0) return false;
  // The deadline is fixed once, so interruptions do not lengthen the wait: with a 120 s limit and
  // an interruption after 50 s, the next poll gets 70 s.
  const auto deadline = steady_clock::now() + timeout;
  pollfd watched{.fd = _exitWatch, .events = POLLIN, .revents = 0};
  int ready = 0;
  do {
    // Clamped at zero because poll takes a negative time-out as no limit. At zero it still checks
    // once whether the child has ended.
    const auto left =
        std::max(std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()), milliseconds(0));
    ready = poll(&watched, 1, static_cast<int>(left.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) _failure = ErrnoText("poll", errno);
  return ready > 0;
}

void ChildProgram::Signal(int signal) {
  // Until it is collected its process id cannot be reused, so the signal reaches this child.
  if (_pid > 0) kill(_pid, signal);
}

ProgramRun ChildProgram::Finish() {
  ProgramRun run;
  run.failure = _failure;
  if (_pid <= 0) return run;
  const int status = Reap(_pid);
  // Once reaped, the id may be given to another process. Clearing it keeps Signal and the
  // destructor away from that process, and makes a second Finish return at once.
  _pid = -1;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  // The files are read only after the child has ended, so what it wrote is complete.
  run.out = ReadText(_outFile).value_or("");
  run.err = ReadText(_errFile).value_or("");
  return run;
}

std::string ProgramRun::Describe() const {
  std::string text;
  // The order matters: a run that failed or timed out may also have no exit code, and would
  // otherwise be described as ended by a signal.
  if (!failure.empty()) {
    text = "could not be run (" + failure + ")";
  } else if (timedOut) {
    text = "timed out and was killed";
  } else if (exitCode) {
    text = "exited with code " + std::to_string(*exitCode);
  } else {
    text = "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  constexpr std::size_t kShownTail = 2000;
  // For 2500 bytes of standard error this gives "..." and the last 2000.
  const std::string tail = err.size() > kShownTail ? "..." + err.substr(err.size() - kShownTail) : err;
  return text + "; standard error:\n" + (tail.empty() ? "(nothing)" : tail);
}

}  // namespace pb::e2e
