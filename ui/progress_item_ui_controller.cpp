/*
 * Drives a fill bar and its closing picture, where each authored part may be missing and is then
 * skipped. The colour is remembered even when there is no image to tint.
 */
#include "ui/progress_item_ui_controller.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pb {

void ProgressItemUIController::SetProgress(float value) {
  if (fillImage != nullptr) fillImage->fillAmount = value;
}

void ProgressItemUIController::SetState(bool state) {
  if (progressObject != nullptr) progressObject->SetActive(state);
  // The opposite value keeps the bar and the closing picture from showing together.
  if (finalObject != nullptr) finalObject->SetActive(!state);
}

void ProgressItemUIController::SetCurrentColor(Color color) {
  _currentColor = color;
  if (fillImage != nullptr) fillImage->color = color;
  if (finalImage != nullptr) finalImage->color = color;
}

void ProgressItemUIController::ResetTransform(float xPos, Vec2 size) {
  if (finalImage == nullptr) return;
  RectTransform& rect = finalImage->rectTransform();
  rect.anchoredPosition.x = xPos;
  rect.sizeDelta = size;
}

}  // namespace pb
