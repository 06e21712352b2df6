#pragma once
// Runs a program as a child process with its output captured in files, as a shell or a bot would run the
// game: a fresh process, its own environment, and a time-out after which it is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pb::e2e {

struct ProgramLaunch {
  std::filesystem::path program{};
  std::vector<std::string> arguments{};                            // without the program name
  std::vector<std::pair<std::string, std::string>> environment{};  // set or replaced in the child
  std::filesystem::path outputStem{};  // standard output and error go to <stem>.stdout and <stem>.stderr
  // Only for a game that hangs: a sanitizer build on a loaded machine plays a few levels in a minute.
  std::chrono::milliseconds timeout = std::chrono::seconds(120);
};

struct ProgramRun {
  std::optional<int> exitCode;  // empty when the program did not exit by itself
  int signal = 0;               // the signal that ended it; 0 when it exited
  bool timedOut = false;        // still running at the time-out, so it was killed
  std::string failure;          // why it could not be run; empty when it ran
  std::string out, err;         // everything it wrote to standard output and standard error

  // How the run ended, with the tail of standard error, for failure messages.
  std::string Describe() const;
};

// Starts the program with standard input from /dev/null and waits for it to end or time out.
ProgramRun RunProgram(const ProgramLaunch& launch);

// A program started as a child process for a test that picks the instant it ends: wait for it with a
// time-out, send it a signal, then collect how it ended. The launch's time-out is not used. A child still
// running when this goes out of scope is killed and collected, so a failed assertion leaves no process.
class ChildProgram {
 public:
  explicit ChildProgram(const ProgramLaunch& launch);  // starts it, with standard input from /dev/null
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Why it could not be started or watched; empty while all is well.
  const std::string& Failure() const { return _failure; }
  // Waits until it has ended or the time-out has passed; true when it has ended (it is not collected).
  bool AwaitExit(std::chrono::milliseconds timeout);
  // Sends the signal; nothing happens once it has been collected or when it never started.
  void Signal(int signal);
  // Waits for it to end and collects it: how it ended and everything it wrote.
  ProgramRun Finish();

 private:
  std::filesystem::path _outFile, _errFile;
  pid_t _pid = -1;      // -1 when it never started or has been collected
  int _exitWatch = -1;  // its pidfd, readable once it has ended
  std::string _failure;
};

}  // namespace pb::e2e
