/*
 * Swaps the texture of the button's image between two states; the image is looked up in OnAwake,
 * which has to run before the other methods.
 */
#include "ui/rate_us_button_controller.h"

#include <cassert>

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace pb {

void RateUsButtonController::OnAwake() {
  ButtonController::OnAwake();
  _image = gameObject().GetComponent<UIImageElement>();
  assert(_image != nullptr && "a RateUsButtonController needs an image on its object");
  // Keeps _image non-null when asserts are compiled out.
  if (_image == nullptr) _image = &gameObject().AddComponent<UIImageElement>();
}

void RateUsButtonController::SetOnOffSprite(bool state) { _image->texture = state ? onSprite : offSprite; }

}  // namespace pb
