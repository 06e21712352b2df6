#pragma once
// Runs a program as a child process with its output captured in files, as a shell or a bot would run the
// game: a fresh process, its own environment, and a time-out after which it is killed.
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
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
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

}  // namespace pb::e2e
