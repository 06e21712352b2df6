/*
 * Turns pointer callbacks into press, release and click events. _pressed follows the press itself
 * and _pressedLook what is shown; they differ while the pointer has slid off.
 */
#include "platform/ui/button.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"

namespace pb {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && ResolveGroups(gameObject()).interactable;
}

void Button::Click() {
  if (IsInteractable()) _onClick.Raise();
}

void Button::HandlePointerDown(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  _pressed = true;
  SetPressedLook(true);
  _onPointerDown.Raise();
}

void Button::HandlePointerUp(const PointerEventData& /*event*/) {
  // Tests _pressed, not IsInteractable, so a button switched off during a press still ends it.
  if (!_pressed) return;
  _pressed = false;
  SetPressedLook(false);
  _onPointerUp.Raise();
}

void Button::HandlePointerClick(const PointerEventData& /*event*/) { Click(); }

void Button::HandlePressHoverChanged(bool pointerInside) {
  if (_pressed) SetPressedLook(pointerInside);
}

// Drops the press without raising pointer-up; a later release finds _pressed false.
void Button::OnDisable() {
  _pressed = false;
  SetPressedLook(false);
}

void Button::SetPressedLook(bool pressedLook) {
  if (pressedLook == _pressedLook) return;
  _pressedLook = pressedLook;
  _onPressedLookChanged.Raise(pressedLook);
}

}  // namespace pb
