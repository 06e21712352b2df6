#pragma once
// A slider with drag events, for tools such as the debug panel: DragMoved on every change of the value,
// whether a finger dragged it or code set it, and DragEnded with the value when the finger lets go over
// the slider.
//
// The controller stands in front of the engine's slider in the pointer's path: it takes the presses and
// drags on its object and hands them on. Add it to the slider's object before any Slider; when none is
// there it adds its own behind itself.
//
//   auto& slider = MakeRect(parent, "Slider", {0.5f, 0.5f}, {600, 80}).AddComponent<SliderController>();
//   slider.SetMaxValue(200);
//   auto moved = slider.DragMoved.Subscribe([](float value) { ... });
#include "platform/component.h"
#include "platform/events.h"
#include "platform/ui/pointer_events.h"

namespace pb {

class Slider;

namespace Qiro_UI {

class SliderController final : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IDragHandler {
 public:
  Event<float> DragMoved;
  Event<float> DragEnded;

  // The engine's slider on the same object; found or added when the controller is created.
  Slider* slider = nullptr;

  // Passed straight to the slider; a range that no longer holds the value moves it (and says so).
  float MinValue() const;
  void SetMinValue(float value);
  float MaxValue() const;
  void SetMaxValue(float value);
  float Value() const;
  void SetValue(float value);
  // Whether the finger can move it.
  bool Active() const;
  void SetActive(bool active);
  // Reads whether the controller is active and enabled; writing shows or hides its object.
  bool Visible() const { return IsActiveAndEnabled(); }
  void SetVisible(bool visible);

  void OnCreate() override;
  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }
  void HandleDrag(const PointerEventData& event) override;

 private:
  Slider& TheSlider() const;

  Subscription _valueChanged;
};

}  // namespace Qiro_UI
}  // namespace pb
