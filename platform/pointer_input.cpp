#include "platform/pointer_input.h"

namespace pb {

void PointerInput::BeginFrame() {
  _frame.swap(_queued);
  _queued.clear();
  _wentDown = _wentUp = false;
  for (const auto& event : _frame) {
    _position = event.position;
    switch (event.kind) {
      case PointerEvent::Kind::down:
        // A second down without an up is the same tracked pointer moving.
        _wentDown = _wentDown || !_down;
        _down = true;
        break;
      case PointerEvent::Kind::move:
        break;
      case PointerEvent::Kind::up:
        _wentUp = _wentUp || _down;
        _down = false;
        break;
    }
  }
}

}  // namespace pb
