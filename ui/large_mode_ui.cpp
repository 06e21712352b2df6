/*
 * Keeps the overlay in step with the level mode: a change to large shows it, a change to another
 * mode hides it. A win hides it as well, without waiting for a mode change. Both services must be
 * injected before OnCreate subscribes to them.
 */
#include "ui/large_mode_ui.h"

#include "app/game_state_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"

namespace pb {

void LargeModeUI::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &LargeModeUI::Construct);
}

void LargeModeUI::Construct(GameStateService& gameStateService, LargeLevelsService& largeLevelsService) {
  _gameStateService = &gameStateService;
  _largeLevelsService = &largeLevelsService;
}

void LargeModeUI::OnCreate() {
  BaseWindowController::OnCreate();
  _subscriptions += _gameStateService->OnLevelModeChanged.Subscribe([this](LevelMode mode) {
    if (mode == LevelMode::large)
      ShowDespiteTransition();
    else
      HideDespiteTransition();
  });
  _subscriptions += _largeLevelsService->OnLevelWon.Subscribe([this] { HideDespiteTransition(); });
}

}  // namespace pb
