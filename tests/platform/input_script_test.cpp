/*
 * Runs script texts through ParseInputScript and checks the two outcomes it can have: a list of
 * pointer events with an empty error, or an error with no events. Each test walks a table of
 * cases, and SCOPED_TRACE names the case in a failure message.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace pb {
namespace {

using Kind = ScriptedPointerEvent::Kind;
using Fields = std::tuple<int, Kind, float, float>;

// Tuples bring their own equality, so EXPECT_EQ can compare whole lists in order. The floats are
// compared exactly, which works because coordinates such as 275.5 and 0.25 have exact binary
// values.
std::vector<Fields> FieldsOf(const std::vector<ScriptedPointerEvent>& events) {
  std::vector<Fields> fields;
  for (const ScriptedPointerEvent& event : events)
    fields.emplace_back(event.frame, event.kind, event.x, event.y);
  return fields;
}

TEST(InputScript, ReadsEventsSkippingBlankAndCommentLines) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<Fields> expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"only comments and blanks", "# nothing\n\n   \n\t# indented comment\n", {}},
      {"a hold and release",
       "# hold the middle\n0 down 270 480\n\n10 move 275.5 490\n10 move 280 500\n60 up\n",
       {{0, Kind::down, 270.0f, 480.0f},
        {10, Kind::move, 275.5f, 490.0f},
        {10, Kind::move, 280.0f, 500.0f},
        {60, Kind::up, 0.0f, 0.0f}}},
      {"windows line ends, tabs and no final newline",
       "1\tdown\t-4 1e2\r\n2  up\r\n3 down 0.25 .5",
       {{1, Kind::down, -4.0f, 100.0f}, {2, Kind::up, 0.0f, 0.0f}, {3, Kind::down, 0.25f, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputScriptResult result = ParseInputScript(c.text);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(FieldsOf(result.events), c.expected);
  }
}

TEST(InputScript, BadLineFailsTheWholeScriptNamingLineAndFault) {
  struct Case {
    const char* text;
    const char* lineAndFault;  // the start of the error
    const char* detail;        // a fragment naming what is wrong
  };
  const std::vector<Case> cases = {
      {"x down 1 2", "line 1: frame 'x'", "non-negative"},
      {"-1 down 1 2", "line 1: frame '-1'", "non-negative"},
      {"1.5 up", "line 1: frame '1.5'", "whole number"},
      {"99999999999 up", "line 1: frame '99999999999'", "whole number"},
      {"7", "line 1: ", "missing the event"},
      {"0 down 1 2\n1 tap 3 4", "line 2: unknown event 'tap'", "down, move or up"},
      {"0 DOWN 1 2", "line 1: unknown event 'DOWN'", "down"},
      {"0 down 1", "line 1: down", "X Y"},
      {"0 move", "line 1: move", "X Y"},
      {"0 down 1 2 3", "line 1: down", "X Y"},
      {"0 up 5 5", "line 1: up", "no position"},
      {"0 down a 2", "line 1: X 'a'", "not a number"},
      {"0 down 1 2px", "line 1: Y '2px'", "not a number"},
      {"0 down 1 nan", "line 1: Y 'nan'", "not a number"},
      {"0 down inf 1", "line 1: X 'inf'", "not a number"},
      {"# header\n\n5 down 1 2\n\n# later\n3 up", "line 6: frame 3", "frame 5"},
      {"0 down 1 2 # trailing comment", "line 1: down", "X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const InputScriptResult result = ParseInputScript(c.text);
    // Events from good lines before the bad one are dropped too, as in the case whose second line
    // holds tap.
    EXPECT_TRUE(result.events.empty());
    EXPECT_TRUE(result.error.starts_with(c.lineAndFault)) << result.error;
    EXPECT_NE(result.error.find(c.detail), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace pb
