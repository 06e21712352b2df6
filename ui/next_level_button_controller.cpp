/*
 * Forwards a click on the button to the classic level service, which injection has to set before
 * the first click because the handler uses it without a check.
 */
#include "ui/next_level_button_controller.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void NextLevelButtonController::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &NextLevelButtonController::Construct);
}

void NextLevelButtonController::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { classicLevelService->NextLevelClicked(); });
}

}  // namespace pb
