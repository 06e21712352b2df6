/*
 * Scrolls `content` vertically in a viewport by changing its anchored y. During a drag HandleDrag
 * sets the position and Update only measures the speed; after the release Update coasts on that
 * speed, springs back from an overshoot or snaps into range, depending on the movement type and
 * inertia. ContentRange gives the allowed span for all of this, and the moves go through
 * SetContentY, which raises the value-changed event.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace pb {
namespace {

// How far a drag beyond the end still moves the content: less and less, never more than the view.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5; larger ones
  // approach 100.
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame can't make
  // the spring diverge.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

RectTransform& ScrollRect::ViewportRect() const {
  RectTransform* area = viewport ? viewport : gameObject().GetComponent<RectTransform>();
  assert(area && "a scroll view needs a viewport or a RectTransform of its own");
  return *area;
}

void ScrollRect::ContentRange(float& low, float& high) const {
  low = high = content ? content->anchoredPosition.y : 0;
  if (content == nullptr) return;
  const RectTransform& view = ViewportRect();
  const Rect own = content->rect();
  // The content's corners are brought into the viewport's units so that the edges can be compared.
  const Vec2 bottom = TransformBetween(*content, view, own.min());
  const Vec2 top = TransformBetween(*content, view, own.max());
  const Rect visible = view.rect();
  const float y = content->anchoredPosition.y;
  // Positions at which the content's top meets the viewport's top, and its bottom the viewport's bottom.
  const float topAligned = y + (visible.yMax() - std::max(top.y, bottom.y));
  const float bottomAligned = y + (visible.yMin() - std::min(top.y, bottom.y));
  low = topAligned;
  // Content shorter than the view would put high below low; the max collapses the range so that it
  // stays at the top. A view of 100 with content of 300, top-aligned at y 0, gives 0..200.
  high = std::max(topAligned, bottomAligned);
}

// Signed, so subtracting it lands on the nearest end: in 0..200, 230 gives 30 and -15 gives -15.
float ScrollRect::Overshoot(float contentY) const {
  float low = 0, high = 0;
  ContentRange(low, high);
  if (contentY < low) return contentY - low;
  if (contentY > high) return contentY - high;
  return 0;
}

float ScrollRect::verticalNormalizedPosition() const {
  if (content == nullptr) return 1;
  float low = 0, high = 0;
  ContentRange(low, high);
  if (high - low <= 0) return 1;
  // 1 is the top and 0 the bottom: in 0..200, y 50 gives 0.75.
  return (high - content->anchoredPosition.y) / (high - low);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (content == nullptr) return;
  float low = 0, high = 0;
  ContentRange(low, high);
  _velocity = 0;
  _springVelocity = 0;
  SetContentY(high - (high - low) * std::clamp(position, 0.0f, 1.0f));
}

void ScrollRect::SetContentY(float y) {
  // An unchanged position raises no event, so Update can call this each frame at rest.
  if (content == nullptr || content->anchoredPosition.y == y) return;
  content->anchoredPosition.y = y;
  _onValueChanged.Raise(verticalNormalizedPosition());
}

float ScrollRect::ScreenToCanvasUnits(float pixels) const {
  const RectTransform& view = ViewportRect();
  // The height in pixels of one viewport unit: at scale 2, 30 pixels are 15 units.
  const float unit = view.LocalToScreen({0, 1}).y - view.LocalToScreen({0, 0}).y;
  return unit != 0 ? pixels / unit : 0;
}

void ScrollRect::HandleBeginDrag(const PointerEventData& event) {
  if (content == nullptr) return;
  _dragging = true;
  _velocity = 0;
  _springVelocity = 0;
  _dragStartContentY = content->anchoredPosition.y;
  _dragStartPointerY = event.pressPosition.y;  // the content stays under the finger
  _lastDragY = content->anchoredPosition.y;
}

void ScrollRect::HandleDrag(const PointerEventData& event) {
  if (!_dragging || content == nullptr) return;
  // Counted from the start of the drag, not from the last move, so what clamping or the rubber
  // band takes away doesn't add up over the moves.
  float target = _dragStartContentY + ScreenToCanvasUnits(event.position.y - _dragStartPointerY);
  const float overshoot = Overshoot(target);
  if (overshoot != 0) {
    if (movementType == ScrollMovement::clamped)
      target -= overshoot;
    else
      target -= overshoot - RubberBand(overshoot, ViewportRect().rect().height);
  }
  SetContentY(target);
}

void ScrollRect::HandleEndDrag(const PointerEventData& /*event*/) { _dragging = false; }

void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = 0;
  _springVelocity = 0;
}

void ScrollRect::Update() {
  if (content == nullptr) return;
  const float deltaTime = engine().time().unscaledDeltaTime;
  if (deltaTime <= 0) return;
  const float y = content->anchoredPosition.y;
  if (_dragging) {
    // The release velocity: the drag's recent speed, smoothed over a few frames.
    const float speed = (y - _lastDragY) / deltaTime;
    // At 0.02 s a frame this closes a fifth of the gap to the measured speed; from 0.1 s up it
    // takes that speed whole.
    _velocity += (speed - _velocity) * std::min(1.0f, deltaTime * 10);
    _lastDragY = y;
    return;
  }
  const float overshoot = Overshoot(y);
  float next = y;
  if (overshoot != 0 && movementType == ScrollMovement::elastic) {
    next = SmoothDamp(y, y - overshoot, _springVelocity, elasticity, deltaTime);
    // The spring keeps its own velocity between frames; the coasting speed is dropped so it can't
    // resume once the content is back.
    _velocity = 0;
  } else if (inertia && _velocity != 0) {
    // The rate is the share of speed left after one second, whatever the frame length: 0.25 leaves
    // half after half a second.
    _velocity *= std::pow(decelerationRate, deltaTime);
    if (std::abs(_velocity) < stopSpeed) _velocity = 0;
    next = y + _velocity * deltaTime;
    const float overshootAfter = Overshoot(next);
    // Elastic content may coast past the end here; the spring branch takes over in the next
    // Update.
    if (overshootAfter != 0 && movementType == ScrollMovement::clamped) {
      next -= overshootAfter;
      _velocity = 0;
    }
  } else {
    _velocity = 0;
    if (overshoot != 0) next = y - overshoot;  // clamped content after a layout change
  }
  if (!inertia) _velocity = 0;
  SetContentY(next);
}

}  // namespace pb
