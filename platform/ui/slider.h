#pragma once
// A horizontal slider: pressing or dragging on it sets the value from the pointer's position along its
// track (the RectTransform of `track`, or this object's). The fill (anchorMax.x) and the handle
// (anchorMin.x = anchorMax.x) follow the normalised value when set.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/ui/pointer_events.h"

namespace pb {

class RectTransform;

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  RectTransform* track = nullptr;  // null: this object's RectTransform
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;

  float value() const { return _value; }
  // Clamped to min..max (rounded with wholeNumbers); raises OnValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  Event<float>& OnValueChanged() { return _onValueChanged; }

  bool IsInteractable() const;

  void HandlePointerDown(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }
  void HandleDrag(const PointerEventData& event) override;
  void Start() override;

 private:
  bool Apply(float value);  // true when it changed
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& event);

  Event<float> _onValueChanged;
  float _value = 0;
};

}  // namespace pb
