#pragma once
// A pressable control. Its hit area is any raycast target element on its object or under it (usually
// its UIImageElement). Pointer-down and up are raised for every press while it is interactable; a click only
// when the press is released over the button and no drag (a scroll view around it) took the press.
// The look of a pressed button is left to the game: OnPressedLookChanged says when to show it.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/ui/pointer_events.h"

namespace pb {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerPressHoverHandler {
 public:
  bool interactable = true;

  Event<>& OnPointerDown() { return _onPointerDown; }
  Event<>& OnPointerUp() { return _onPointerUp; }
  Event<>& OnClick() { return _onClick; }
  // True when a press begins, false when it ends or the pointer slides off; true again when it slides
  // back on during the same press.
  Event<bool>& OnPressedLookChanged() { return _onPressedLookChanged; }

  // Its own flag and the groups above it (canvas_group.h), and active and enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }

  // Raises OnClick as a tap would (for keyboard shortcuts, the autoplay bot and tests), if interactable.
  void Click();

  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  void HandlePointerClick(const PointerEventData& event) override;
  void HandlePressHoverChanged(bool pointerInside) override;
  void OnDisable() override;

 private:
  void SetPressedLook(bool pressedLook);

  Event<> _onPointerDown;
  Event<> _onPointerUp;
  Event<> _onClick;
  Event<bool> _onPressedLookChanged;
  bool _pressed = false;
  bool _pressedLook = false;
};

}  // namespace pb
