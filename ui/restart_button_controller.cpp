/*
 * Passes each click on to the classic level service, which Construct must have stored before the
 * first click because the handler does not check it.
 */
#include "ui/restart_button_controller.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void RestartButtonController::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &RestartButtonController::Construct);
}

void RestartButtonController::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { classicLevelService->RestartLevelClicked(); });
}

}  // namespace pb
