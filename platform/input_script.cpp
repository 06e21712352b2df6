/*
 * Turns the text of a pointer script into a list of events, or into one error for the first bad
 * line. ParseInputScript cuts the text into lines, SplitFields cuts a line into fields, and
 * ParseEventLine reads those into an event. The field parsers return nullopt on bad text and
 * ParseEventLine words the message, so a fault travels up as a string whose emptiness means
 * success.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pb {
namespace {

// Lines are cut at '\n' alone, so counting '\r' as blank lets scripts with Windows line ends
// parse.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t position = 0;
  while (position < line.size()) {
    while (position < line.size() && IsBlank(line[position])) ++position;
    const std::size_t start = position;
    while (position < line.size() && !IsBlank(line[position])) ++position;
    // After trailing blanks start equals position; without this test "3 up " would gain an empty
    // third field and fail the field count.
    if (position > start) fields.push_back(line.substr(start, position - start));
  }
  return fields;
}

std::optional<int> ParseFrame(std::string_view text) {
  int frame = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
  // from_chars stops at the first character it can't use, so the end test is what refuses "12x"
  // and "1.5". A number too large for int sets error.
  if (error != std::errc() || end != text.data() + text.size() || frame < 0) return std::nullopt;
  return frame;
}

std::optional<float> ParseCoordinate(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan" as floats; isfinite refuses them.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<ScriptedPointerEvent::Kind> ParseKind(std::string_view text) {
  if (text == "down") return ScriptedPointerEvent::Kind::down;
  if (text == "move") return ScriptedPointerEvent::Kind::move;
  if (text == "up") return ScriptedPointerEvent::Kind::up;
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Reads one event line into `event`; returns the fault, empty when the line is good.
std::string ParseEventLine(const std::vector<std::string_view>& fields, ScriptedPointerEvent& event) {
  // Needs at least one field; ParseInputScript skips blank lines before calling.
  const std::optional<int> frame = ParseFrame(fields[0]);
  if (!frame) return "frame " + Quoted(fields[0]) + " is not a non-negative whole number";
  if (fields.size() < 2) return "missing the event (down, move or up) after the frame";
  const std::optional<ScriptedPointerEvent::Kind> kind = ParseKind(fields[1]);
  if (!kind) return "unknown event " + Quoted(fields[1]) + ", expected down, move or up";

  event.frame = *frame;
  event.kind = *kind;
  // The count includes the frame and the event word: "7 up" has 2 fields, "7 down 10 20" has 4.
  const std::size_t expectedFields = *kind == ScriptedPointerEvent::Kind::up ? 2 : 4;
  if (fields.size() != expectedFields) {
    return std::string(fields[1]) + (expectedFields == 2 ? " takes no position" : " needs a position X Y");
  }
  if (expectedFields == 4) {
    const std::optional<float> x = ParseCoordinate(fields[2]);
    const std::optional<float> y = ParseCoordinate(fields[3]);
    if (!x) return "X " + Quoted(fields[2]) + " is not a number";
    if (!y) return "Y " + Quoted(fields[3]) + " is not a number";
    event.x = *x;
    event.y = *y;
  }
  return {};
}

}  // namespace

InputScriptResult ParseInputScript(std::string_view text) {
  InputScriptResult result;
  int lineNumber = 0;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    // Without a further newline find returns npos, which min turns into the end of the text, so an
    // unterminated last line is still read; lineStart then passes the size and ends the loop.
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    // Counted before the skip below, so blank and comment lines keep the reported number true to
    // the text.
    ++lineNumber;

    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || fields[0].starts_with('#')) continue;
    ScriptedPointerEvent event;
    std::string fault = ParseEventLine(fields, event);
    // Comparing with the last accepted event is enough, since the accepted frames are already in
    // order. Equal frames pass.
    if (fault.empty() && !result.events.empty() && event.frame < result.events.back().frame) {
      fault = "frame " + std::to_string(event.frame) + " comes before frame " +
              std::to_string(result.events.back().frame) + " on an earlier line";
    }
    if (!fault.empty()) return {{}, "line " + std::to_string(lineNumber) + ": " + fault};
    result.events.push_back(event);
  }
  return result;
}

}  // namespace pb
