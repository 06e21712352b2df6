#pragma once
// A button of the game's interface: click sound, then OnClicked; on and off state objects for toggles;
// a pressed look (scale 0.95 and the hold objects) while the pointer holds it.
#include <vector>

#include "platform/events.h"
#include "ui/base_ui_item.h"

namespace pb {

class AudioService;
class Button;
class Container;
class GameObject;

class ButtonController : public BaseUiItem {
 public:
  static constexpr float kPressedScale = 0.95f;

  Event<> OnClicked;
  std::vector<GameObject*> onStateObjects;
  std::vector<GameObject*> offStateObjects;
  std::vector<GameObject*> onHoldButtonObjects;

  void Inject(Container& container) override;
  void Construct(AudioService& audioService) { _audioService = &audioService; }

  void OnCreate() override;
  // Derived buttons extend it (base first) to subscribe their own click handlers.
  virtual void OnAwake();
  virtual void ClickSound();
  virtual void SetState(bool state);
  virtual void SetHoldButtonStyle();
  virtual void SetDefaultStyle();
  virtual void OnPointerDown();
  virtual void OnPointerUp();

  Button& button() const { return *_button; }

 protected:
  // The pressed look without any condition, for buttons that override SetHoldButtonStyle.
  void ApplyHoldButtonStyle();

 private:
  void Click();

  Button* _button = nullptr;
  AudioService* _audioService = nullptr;
  SubscriptionBag _buttonEvents;
};

}  // namespace pb
