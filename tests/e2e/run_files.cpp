/*
 * Turns the files around a run into values a test can compare, and writes the files a test
 * prepares. Trace reading is layered: ReadJsonLines parses each line into an object,
 * ReadTimedTrace checks the fields and tells window lines from level events, and ReadTrace keeps
 * just the level events. Malformed lines are reported as test failures and skipped, so the readers
 * go on and return the lines that are well formed.
 */
#include "tests/e2e/run_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pb::e2e {

void PrintTo(const TraceEvent& event, std::ostream* out) {
  *out << event.service << " " << event.event;
  if (event.path) *out << " path " << *event.path;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Stream buffer iterators copy the bytes unformatted, so whitespace and line ends are kept.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& file, std::string_view bytes) {
  // A new file rather than a rewrite in place: a linked file's other names keep their bytes.
  std::error_code ignored;
  // The error is ignored because the file often does not exist yet. If a removal really fails,
  // opening or writing decides the outcome.
  std::filesystem::remove(file, ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also catches a write that fails only at that
  // point, such as on a full disk.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object. An
    // empty line is therefore reported too, as are valid arrays and numbers.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object()) {
      ADD_FAILURE() << file.string() << ":" << number << " is not a JSON object: " << line;
      continue;
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

std::vector<TraceEvent> ReadTrace(const std::filesystem::path& file) {
  std::vector<TraceEvent> events;
  for (const TimedTraceLine& line : ReadTimedTrace(file))
    if (line.window.empty()) events.push_back(line.event);
  return events;
}

std::vector<TimedTraceLine> ReadTimedTrace(const std::filesystem::path& file) {
  std::vector<TimedTraceLine> lines;
  for (const nlohmann::json& line : ReadJsonLines(file)) {
    const auto frame = line.find("frame");
    // A missing or non-integer frame becomes -1 and does not make the line malformed.
    const long frameNumber = frame != line.end() && frame->is_number_integer() ? frame->get<long>() : -1;
    const auto window = line.find("window");
    // The presence of the "window" key alone decides the kind of line, so one with a wrong type is
    // reported here and never read as a level event.
    if (window != line.end()) {
      const auto event = line.find("event");
      if (!window->is_string() || event == line.end() || !event->is_string()) {
        ADD_FAILURE() << file.string() << ": malformed window line " << line.dump();
        continue;
      }
      lines.push_back(
          {frameNumber, {"", event->get<std::string>(), std::nullopt}, window->get<std::string>()});
      continue;
    }
    const auto service = line.find("service"), event = line.find("event"), path = line.find("path");
    // The path may be absent, but if present it must be an integer: a path of "2" in quotes makes
    // the line malformed.
    const bool wellFormed = service != line.end() && service->is_string() && event != line.end() &&
                            event->is_string() && (path == line.end() || path->is_number_integer());
    if (!wellFormed) {
      ADD_FAILURE() << file.string() << ": malformed trace line " << line.dump();
      continue;
    }
    // The empty window name marks this as a level event, which is what ReadTrace filters on.
    lines.push_back({frameNumber,
                     {service->get<std::string>(), event->get<std::string>(),
                      path == line.end() ? std::nullopt : std::optional<int>(path->get<int>())},
                     ""});
  }
  return lines;
}

}  // namespace pb::e2e
