/*
 * Turns pointer positions and set values into one stored value. Pointer input becomes a share of
 * the track's width and goes through SetValue; every route ends in Apply, which limits the value,
 * stores it and moves the fill and handle. The event is raised only when Apply reports a change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace pb {

bool Slider::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && ResolveGroups(gameObject()).interactable;
}

void Slider::SetValue(float value) {
  if (Apply(value)) _onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) { Apply(value); }

float Slider::normalizedValue() const {
  if (maxValue <= minValue) return 0;
  return (_value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::Apply(float value) {
  // Keeps std::clamp defined when maxValue is below minValue: with 5 and 3, every value becomes 5.
  const float high = std::max(minValue, maxValue);
  // NaN would pass through std::clamp and never equal _value, so it would count as a change every
  // time.
  float clamped = std::isnan(value) ? minValue : std::clamp(value, minValue, high);
  if (wholeNumbers) clamped = std::round(clamped);
  if (clamped == _value) {
    UpdateVisuals();
    return false;
  }
  _value = clamped;
  UpdateVisuals();
  return true;
}

void Slider::Start() { Apply(_value); }

void Slider::UpdateVisuals() {
  const float normalized = normalizedValue();
  if (fillRect != nullptr) fillRect->anchorMax.x = normalized;
  if (handleRect != nullptr) handleRect->anchorMin.x = handleRect->anchorMax.x = normalized;
}

void Slider::SetFromPointer(const PointerEventData& event) {
  if (!IsInteractable()) return;
  RectTransform* area = track ? track : gameObject().GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect rect = area->rect();
  if (rect.width <= 0) return;
  const Vec2 local = area->ScreenToLocal(event.position);
  // A track starting at -50 with width 200 turns local x 0 into 0.25.
  SetNormalizedValue((local.x - rect.xMin()) / rect.width);
}

void Slider::HandlePointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::HandleDrag(const PointerEventData& event) { SetFromPointer(event); }

}  // namespace pb
