/*
 * Turns the platform button's pointer events into a click sound, OnClicked and a pressed look.
 * Creation runs OnAwake, whose subscriptions call the virtual methods, so an override in a derived
 * button takes effect without subscribing again. Click plays the sound before raising OnClicked.
 */
#include "ui/button_controller.h"

#include <cassert>

#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "services/audio_service.h"

namespace pb {

void ButtonController::Inject(Container& container) {
  container.Construct(*this, &ButtonController::Construct);
}

void ButtonController::OnCreate() {
  BaseUiItem::OnCreate();
  OnAwake();
}

void ButtonController::OnAwake() {
  _button = gameObject().GetComponent<Button>();
  assert(_button != nullptr && "a ButtonController needs a Button on its object");
  // With asserts compiled out, a missing Button is added here, so the subscriptions below still
  // have a source.
  if (_button == nullptr) _button = &gameObject().AddComponent<Button>();
  _buttonEvents += _button->OnClick().Subscribe([this] { Click(); });
  _buttonEvents += _button->OnPointerDown().Subscribe([this] { OnPointerDown(); });
  _buttonEvents += _button->OnPointerUp().Subscribe([this] { OnPointerUp(); });
}

void ButtonController::Click() {
  ClickSound();
  OnClicked.Raise();
}

void ButtonController::ClickSound() {
  // Without an injected audio service the button is silent, but Click still raises OnClicked.
  if (_audioService != nullptr) _audioService->ButtonUISound();
}

void ButtonController::SetState(bool state) {
  for (GameObject* object : onStateObjects) object->SetActive(state);
  for (GameObject* object : offStateObjects) object->SetActive(!state);
}

void ButtonController::SetHoldButtonStyle() { ApplyHoldButtonStyle(); }

void ButtonController::ApplyHoldButtonStyle() {
  // The scale is set outright, not multiplied, so repeated presses don't shrink the button
  // further; release sets it back to 1.
  gameObject().transform().localScale = {kPressedScale, kPressedScale, kPressedScale};
  for (GameObject* object : onHoldButtonObjects) object->SetActive(true);
}

void ButtonController::SetDefaultStyle() {
  gameObject().transform().localScale = {1, 1, 1};
  for (GameObject* object : onHoldButtonObjects) object->SetActive(false);
}

void ButtonController::OnPointerDown() { SetHoldButtonStyle(); }
void ButtonController::OnPointerUp() { SetDefaultStyle(); }

}  // namespace pb
