/*
 * Reduces mouse and touch calls to one stream of down, move and up events. Push queues each event
 * and remembers its position, and DeliverTo empties the queue into the game's pointer. A press
 * starts only while IsDown is false, so downs and ups alternate.
 */
#include "platform/web/pointer_tracker.h"

namespace pb::web {
namespace {

constexpr int kMainButton = 0;

}  // namespace

void PointerTracker::Push(PointerEvent::Kind kind, Vec2 at) {
  _last = at;
  _waiting.push_back({kind, at});
}

void PointerTracker::DeliverTo(PointerInput& pointer) {
  for (const PointerEvent& event : _waiting) pointer.Push(event);
  _waiting.clear();
}

void PointerTracker::MouseDown(int button, Vec2 at) {
  if (button != kMainButton || IsDown()) return;
  _mouseDown = true;
  Push(PointerEvent::Kind::down, at);
}

void PointerTracker::MouseMove(Vec2 at) {
  if (_mouseDown) Push(PointerEvent::Kind::move, at);
}

void PointerTracker::MouseUp(int button, Vec2 at) {
  if (button != kMainButton || !_mouseDown) return;
  _mouseDown = false;
  Push(PointerEvent::Kind::up, at);
}

void PointerTracker::MouseLeave() {
  if (!_mouseDown) return;
  _mouseDown = false;
  // Leaving brings no position, so the up reuses the last one queued.
  Push(PointerEvent::Kind::up, _last);
}

void PointerTracker::TouchStart(long touch, Vec2 at) {
  if (IsDown()) return;
  _touch = touch;
  Push(PointerEvent::Kind::down, at);
}

void PointerTracker::TouchMove(long touch, Vec2 at) {
  // An empty _touch equals no id, so moves of untracked fingers drop out here.
  if (_touch == touch) Push(PointerEvent::Kind::move, at);
}

void PointerTracker::TouchEnd(long touch, Vec2 at) {
  if (_touch != touch) return;
  _touch.reset();
  Push(PointerEvent::Kind::up, at);
}

void PointerTracker::TouchCancel(long touch) {
  if (_touch != touch) return;
  _touch.reset();
  Push(PointerEvent::Kind::up, _last);
}

}  // namespace pb::web
