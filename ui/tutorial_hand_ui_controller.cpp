/*
 * Waits for the first OnLevelFinished after creation and then destroys its own object. Without an
 * injected level service it subscribes to nothing and the hand stays.
 */
#include "ui/tutorial_hand_ui_controller.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace pb {

void TutorialHandUiController::Inject(Container& container) {
  container.Construct(*this, &TutorialHandUiController::Construct);
}

void TutorialHandUiController::OnCreate() {
  BaseWindowController::OnCreate();
  if (classicLevelService == nullptr) return;
  _levelFinished = classicLevelService->OnLevelFinished.Subscribe([this] {
    // Disconnected first, so that another finished level cannot run this handler again.
    _levelFinished.Disconnect();
    engine().Destroy(gameObject());
  });
}

}  // namespace pb
