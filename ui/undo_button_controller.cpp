/*
 * Ties the button's visibility to the classic level's events and passes its clicks to whichever
 * level mode is current. Inject must come before OnAwake, because the subscriptions need the
 * services that Construct stores.
 */
#include "ui/undo_button_controller.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void UndoButtonController::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &UndoButtonController::Construct);
}

void UndoButtonController::Construct(MainLevelService& mainLevelService, ClassicLevelService& classic,
                                     GameStateService& gameStateService) {
  // Only addresses are kept, so the services must outlive the button.
  _mainLevelService = &mainLevelService;
  classicLevelService = &classic;
  _gameStateService = &gameStateService;
}

void UndoButtonController::OnAwake() {
  ButtonController::OnAwake();
  assert(classicLevelService != nullptr && "the undo button is made without the container");
  // Where asserts are compiled out, this leaves the button unsubscribed, so Click never runs with
  // null services.
  if (classicLevelService == nullptr) return;
  _subscriptions += OnClicked.Subscribe([this] { Click(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { HideDespiteTransition(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { ShowDespiteTransition(); });
}

void UndoButtonController::Click() {
  // During the win's animations, between paths and between levels there is no stage to undo.
  if (!_gameStateService->LevelPlayingState() || _gameStateService->LevelWonState()) return;
  // Looked up on each click rather than stored, so a change of mode needs no new subscription
  // here.
  ILevelService* current = _mainLevelService->CurrentLevelService;
  assert(current != nullptr && "the undo is pressed before a level mode is current");
  if (current != nullptr) current->RestartStageClicked();
}

}  // namespace pb
