/*
 * Wraps the engine's slider and turns its value changes and the finger's release into events.
 * OnCreate finds or adds the slider and subscribes to it; DragMoved is raised from that
 * subscription alone, so dragged and coded changes take the same path. Reads and writes go through
 * TheSlider, which needs the slider field to be set. Presses and drags are handed on, while the
 * release is judged here.
 */
#include "ui/qiro/slider_controller.h"

#include <algorithm>
#include <cassert>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace pb::Qiro_UI {

namespace {

// Whether `first` comes before `second` among the object's components (asserts only: unused with NDEBUG).
[[maybe_unused]] bool Precedes(const GameObject& object, const Component& first, const Component& second) {
  // Compares places in the component list. A component that is not in the list gets the end
  // position and so counts as coming after those that are.
  const auto& components = object.components();
  const auto position = [&](const Component& wanted) {
    return std::ranges::find_if(components, [&](const auto& c) { return c.get() == &wanted; });
  };
  return position(first) < position(second);
}

}  // namespace

void SliderController::OnCreate() {
  // A slider assigned beforehand is kept, even one on another object; the order check below then
  // does not apply to it.
  if (slider == nullptr) slider = gameObject().GetComponent<Slider>();
  // Added after the controller, so the pointer reaches the controller first.
  if (slider == nullptr) slider = &gameObject().AddComponent<Slider>();
  assert((&slider->gameObject() != &gameObject() || Precedes(gameObject(), *this, *slider)) &&
         "a SliderController goes before the Slider on its object, or it never hears the finger let go");
  _valueChanged = slider->OnValueChanged().Subscribe([this](float value) { DragMoved.Raise(value); });
}

Slider& SliderController::TheSlider() const {
  assert(slider != nullptr && "the slider is reached before its controller was created");
  return *slider;
}

float SliderController::MinValue() const { return TheSlider().minValue; }

void SliderController::SetMinValue(float value) {
  TheSlider().minValue = value;
  // Setting the current value again makes the slider fit it to the new range: a value of 5 with a
  // new minimum of 10 moves to 10, and DragMoved reports it.
  TheSlider().SetValue(TheSlider().value());
}

float SliderController::MaxValue() const { return TheSlider().maxValue; }

void SliderController::SetMaxValue(float value) {
  TheSlider().maxValue = value;
  // Works like the minimum: a value of 80 with a new maximum of 50 ends at 50.
  TheSlider().SetValue(TheSlider().value());
}

float SliderController::Value() const { return TheSlider().value(); }

void SliderController::SetValue(float value) { TheSlider().SetValue(value); }

bool SliderController::Active() const { return TheSlider().interactable; }

void SliderController::SetActive(bool active) { TheSlider().interactable = active; }

// Acts on the controller's own object, which need not be the slider's.
void SliderController::SetVisible(bool visible) { gameObject().SetActive(visible); }

void SliderController::HandlePointerDown(const PointerEventData& event) {
  TheSlider().HandlePointerDown(event);
}

void SliderController::HandleDrag(const PointerEventData& event) { TheSlider().HandleDrag(event); }

void SliderController::HandlePointerUp(const PointerEventData& event) {
  // A slider the finger cannot move reports no drag.
  if (!TheSlider().IsInteractable()) return;
  const RectTransform* area = TheSlider().gameObject().GetComponent<RectTransform>();
  // The release point is tested against the slider's own rectangle; letting go outside it, or
  // having no rectangle at all, raises no DragEnded.
  if (area != nullptr && area->ContainsScreenPoint(event.position)) DragEnded.Raise(TheSlider().value());
}

}  // namespace pb::Qiro_UI
