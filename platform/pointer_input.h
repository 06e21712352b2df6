#pragma once
// The single tracked pointer (mouse or one touch), in screen pixels from the top left.
#include <vector>

#include "platform/math.h"

namespace pb {

struct PointerEvent {
  enum class Kind { down, move, up };
  Kind kind = Kind::down;
  Vec2 position;
};

class PointerInput {
 public:
  // Queued by the window or the input script; takes effect at the next BeginFrame.
  void Push(PointerEvent event) { _queued.push_back(event); }

  // Makes the queued events this frame's events and updates the state.
  void BeginFrame();

  const std::vector<PointerEvent>& FrameEvents() const { return _frame; }
  bool IsDown() const { return _down; }
  Vec2 Position() const { return _position; }
  bool WentDown() const { return _wentDown; }
  bool WentUp() const { return _wentUp; }

 private:
  std::vector<PointerEvent> _queued;
  std::vector<PointerEvent> _frame;
  bool _down = false;
  bool _wentDown = false;
  bool _wentUp = false;
  Vec2 _position;
};

}  // namespace pb
