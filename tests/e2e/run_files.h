#pragma once
// Reading and writing the files around a run: the level-event trace, JSON-lines files such as the
// analytics file, and whole files of bytes.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pb::e2e {

// One line of the trace written by --trace, without its frame number.
struct TraceEvent {
  std::string service{};      // "classic" or "large"
  std::string event{};        // such as "OnStartPath"
  std::optional<int> path{};  // the path index, for the events about one path

  bool operator==(const TraceEvent&) const = default;
};

void PrintTo(const TraceEvent& event, std::ostream* out);  // readable test failure messages

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// Replaces the file with exactly these bytes; fails the current test when it cannot.
void WriteText(const std::filesystem::path& file, std::string_view bytes);

// Every line of a JSON-lines file, in order; a missing file has none. A line that is not a JSON object
// fails the current test.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file);

// The trace file's level events, in order; a missing file has none. A malformed line fails the current
// test. The windows' lines are left out.
std::vector<TraceEvent> ReadTrace(const std::filesystem::path& file);

// One line of the trace with its frame: a level event, or a window's completed show or hide (`window`
// names the window's class, `event` is "Show" or "Hide", `service` is empty).
struct TimedTraceLine {
  long frame = 0;
  TraceEvent event;
  std::string window;
};

// Every line of the trace file, in order. A malformed line fails the current test.
std::vector<TimedTraceLine> ReadTimedTrace(const std::filesystem::path& file);

}  // namespace pb::e2e
