#pragma once
// The game's error log: bad content and bad input are reported here, never by crashing.
//
// Every line goes to standard error and, once a file is set, to that file. Tests collect the lines with an
// ErrorLogCapture and assert on them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// One line to standard error ("[error] " + message) and, once a file is set, appended to that file
// (flushed at once). Line breaks inside the message become spaces, so one call is always one line.
// Thread-safe: asset loads call it from a worker thread.
void LogError(std::string_view message);

// Opens the file for appending (creating its folder); an empty path closes it.
void SetErrorLogFile(const std::filesystem::path& file);

// While alive, every logged message is also collected here, without the "[error] " prefix.
// Nested captures all see the lines logged during their lifetime.
class ErrorLogCapture {
 public:
  ErrorLogCapture();
  ~ErrorLogCapture();
  ErrorLogCapture(const ErrorLogCapture&) = delete;
  ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view fragment) const;  // some line contains the fragment
  int Count(std::string_view fragment) const;      // how many lines contain it

 private:
  friend void LogError(std::string_view message);
  std::vector<std::string> _lines;  // guarded by the log's lock
};

}  // namespace pb
