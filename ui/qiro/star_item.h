#pragma once
// One star of a rating row: a button whose image shows a full star while the star is active and an
// empty one otherwise. It takes the image and the button of its own object when it is enabled, and then
// shows its default state again.
#include <memory>

#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class Button;
class Texture;
class UIImageElement;

namespace Qiro_UI::Elements {

class StarItem final : public Component {
 public:
  Event<> Clicked;

  std::shared_ptr<Texture> m_emptySprite;
  std::shared_ptr<Texture> m_fullSprite;
  bool m_defaultState = false;

  bool Active() const { return active; }
  void SetActive(bool value);

  void OnEnable() override;

 private:
  bool active = false;
  UIImageElement* image = nullptr;
  Button* button = nullptr;
  Subscription _click;
};

}  // namespace Qiro_UI::Elements
}  // namespace pb
