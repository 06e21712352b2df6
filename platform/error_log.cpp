/*
 * Writes each reported error as one line to standard error, to an optional file and to the
 * captures alive at that moment. One process-wide mutex covers all of it, including the lines a
 * capture has collected. Captures enter themselves in the shared list when built and leave it when
 * destroyed, so it holds no pointer to a dead one.
 */
#include "platform/error_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace pb {
namespace {

// The log is process-wide by nature: every part of the game, on any thread, may report into it.
struct ErrorLogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::vector<ErrorLogCapture*> captures;
};

ErrorLogState& State() {
  // Built on first use, so code running before main can log too.
  static ErrorLogState state;
  return state;
}

std::string OneLine(std::string_view message) {
  std::string line(message);
  // Each break character is replaced on its own, so a "\r\n" pair leaves two spaces.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

// The caller holds the mutex. Clearing the pointer makes a second call harmless.
void CloseFileLocked(ErrorLogState& state) {
  if (state.file != nullptr) std::fclose(state.file);
  state.file = nullptr;
}

}  // namespace

void LogError(std::string_view message) {
  const std::string line = OneLine(message);
  const std::string written = "[error] " + line + "\n";
  ErrorLogState& state = State();
  std::lock_guard lock(state.mutex);
  std::fwrite(written.data(), 1, written.size(), stderr);
  std::fflush(stderr);
  if (state.file != nullptr) {
    std::fwrite(written.data(), 1, written.size(), state.file);
    std::fflush(state.file);
  }
  for (ErrorLogCapture* capture : state.captures) capture->_lines.push_back(line);
}

void SetErrorLogFile(const std::filesystem::path& file) {
  ErrorLogState& state = State();
  if (file.empty()) {
    std::lock_guard lock(state.mutex);
    CloseFileLocked(state);
    return;
  }
  std::error_code ignored;  // a failure to create the folder shows up as a failure to open the file
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::FILE* opened = std::fopen(file.c_str(), "a");
  // Saved at once, because closing the old file may change errno.
  const int openError = errno;
  {
    std::lock_guard lock(state.mutex);
    CloseFileLocked(state);
    state.file = opened;
  }
  // Reported after the lock is released: LogError takes the same mutex, which is not recursive.
  if (opened == nullptr) {
    LogError("cannot open the error log file \"" + file.string() + "\": " + std::strerror(openError));
  }
}

ErrorLogCapture::ErrorLogCapture() {
  ErrorLogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

ErrorLogCapture::~ErrorLogCapture() {
  ErrorLogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

std::vector<std::string> ErrorLogCapture::Lines() const {
  // Returning a copy lets the caller read on while other threads log.
  std::lock_guard lock(State().mutex);
  return _lines;
}

// Leaves the locking to Count; holding the mutex here as well would deadlock.
bool ErrorLogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int ErrorLogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [fragment](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  }));
}

}  // namespace pb
