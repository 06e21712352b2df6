#pragma once
// Turns the browser's mouse and touch events on the canvas into the game's single tracked pointer.
// Whichever goes down first, the main mouse button or a finger, is tracked until it is released; other
// fingers and buttons are ignored meanwhile. Moves are reported only while the pointer is down. A
// cancelled touch (the browser took it over) or a mouse leaving the canvas ends the press where the
// pointer last was, so the game never keeps a finger down that is gone. The browser calls in between
// frames; the events wait here until the frame takes them.
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/pointer_input.h"

namespace pb::web {

class PointerTracker {
 public:
  // Positions are in screen pixels from the top left. Button 0 is the main button.
  void MouseDown(int button, Vec2 at);
  void MouseMove(Vec2 at);
  void MouseUp(int button, Vec2 at);
  void MouseLeave();

  void TouchStart(long touch, Vec2 at);
  void TouchMove(long touch, Vec2 at);
  void TouchEnd(long touch, Vec2 at);
  void TouchCancel(long touch);

  bool IsDown() const { return _mouseDown || _touch.has_value(); }
  // Hands the events that came since the last call to the game's pointer, in order.
  void DeliverTo(PointerInput& pointer);

 private:
  void Push(PointerEvent::Kind kind, Vec2 at);

  std::vector<PointerEvent> _waiting;
  bool _mouseDown = false;
  std::optional<long> _touch;
  Vec2 _last;
};

}  // namespace pb::web
