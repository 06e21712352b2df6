/*
 * Sets the active flags of a button's object groups outright, whatever they were before, so
 * repeating a call changes nothing.
 */
#include "ui/reward_request_looks.h"

#include "platform/game_object.h"
#include "ui/button_controller.h"

namespace pb {

// The loading objects come last, so one that is also listed as an on or off object still ends up
// shown.
void ShowLoadingLook(const ButtonController& button, const std::vector<GameObject*>& loadingStateObjects) {
  for (GameObject* object : button.onStateObjects) object->SetActive(false);
  for (GameObject* object : button.offStateObjects) object->SetActive(false);
  for (GameObject* object : loadingStateObjects) object->SetActive(true);
}

void ShowDefaultLook(const ButtonController& button, const std::vector<GameObject*>& loadingStateObjects) {
  for (GameObject* object : button.onStateObjects) object->SetActive(true);
  for (GameObject* object : button.offStateObjects) object->SetActive(false);
  for (GameObject* object : loadingStateObjects) object->SetActive(false);
}

}  // namespace pb
