#pragma once
// The rating pop-up's submit button: greyed out, and deaf to the pointer, until the player picks a star.
#include <memory>

#include "ui/button_controller.h"

namespace pb {

class Texture;
class UIImageElement;

class RateUsButtonController : public ButtonController {
 public:
  std::shared_ptr<Texture> offSprite;
  std::shared_ptr<Texture> onSprite;

  void OnAwake() override;
  // The button's image shows onSprite when `state` is true, else offSprite.
  void SetOnOffSprite(bool state);

  UIImageElement& image() const { return *_image; }

 private:
  UIImageElement* _image = nullptr;
};

}  // namespace pb
