#pragma once
// The pointer script of --input: scripted touches replayed frame by frame.
//
// One event per line: "FRAME down X Y", "FRAME move X Y" or "FRAME up", with FRAME a non-negative frame
// number that never decreases and X Y in screen pixels from the top left. Blank lines and lines starting
// with '#' are ignored.
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct ScriptedPointerEvent {
  int frame = 0;
  enum class Kind { down, move, up } kind = Kind::down;
  float x = 0, y = 0;
};

// A bad line fails the whole script: no events, and an error naming the line number and the fault.
struct InputScriptResult {
  std::vector<ScriptedPointerEvent> events;
  std::string error;  // empty on success
};

InputScriptResult ParseInputScript(std::string_view text);

}  // namespace pb
