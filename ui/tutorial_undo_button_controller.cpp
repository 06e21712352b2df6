/*
 * Turns a click into a stage restart, after checking through the game state service that a level
 * is being played and not already won. The subscription is made on awake, but the services are
 * needed only when a click arrives.
 */
#include "ui/tutorial_undo_button_controller.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "levels/i_level_service.h"
#include "platform/container.h"

namespace pb {

void TutorialUndoButtonController::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &TutorialUndoButtonController::Construct);
}

void TutorialUndoButtonController::Construct(MainLevelService& mainLevelService,
                                             GameStateService& gameStateService) {
  _mainLevelService = &mainLevelService;
  _gameStateService = &gameStateService;
}

void TutorialUndoButtonController::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { Click(); });
}

void TutorialUndoButtonController::Click() {
  assert(_gameStateService != nullptr && _mainLevelService != nullptr &&
         "the tutorial's undo button was made outside the container");
  // Where asserts are compiled out, a click without services is simply ignored.
  if (_gameStateService == nullptr || _mainLevelService == nullptr) return;
  // During the win, or between levels, there is no stage to restart.
  if (!_gameStateService->LevelPlayingState() || _gameStateService->LevelWonState()) return;
  // Looked up at each click instead of being stored, so the restart reaches the level mode that is
  // current at that moment.
  ILevelService* current = _mainLevelService->CurrentLevelService;
  assert(current != nullptr && "the undo is pressed before a level mode is current");
  if (current != nullptr) current->RestartStageClicked();
}

}  // namespace pb
