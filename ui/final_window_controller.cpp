#include "ui/final_window_controller.h"

#include <cassert>

#include "app/game_state_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "ui/completed_window.h"
#include "ui/next_level_button_controller.h"
#include "ui/restart_button_controller.h"

namespace pb {

void FinalWindowController::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &FinalWindowController::Construct);
}

void FinalWindowController::Construct(ClassicLevelService& classic, GameStateService& gameStateService) {
  classicLevelService = &classic;
  _gameStateService = &gameStateService;
}

void FinalWindowController::Init() {
  assert(_nextLevelButton != nullptr && _restartButton != nullptr && _completedWindow != nullptr &&
         "a final window needs its two buttons and its banner");
  if (_nextLevelButton != nullptr)
    _subscriptions += _nextLevelButton->OnClicked.Subscribe([this] { Hide(); });
  if (_restartButton != nullptr) _subscriptions += _restartButton->OnClicked.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] {
    StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(ShowAfterBanner());
  });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelPreloaded.Subscribe([this] { levelPreloaded = true; });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { levelPreloaded = false; });
  OnInit();
}

Routine FinalWindowController::ShowAfterBanner() {
  if (_completedWindow != nullptr) _completedWindow->Show();
  co_await WaitSeconds{kBannerSeconds};
  while (!levelPreloaded) co_await NextFrame{};
  // The won state ends when another level starts first (the level mode was left meanwhile).
  if (_gameStateService->LevelWonState()) Show();
}

void FinalWindowController::Hide() {
  if (!levelPreloaded) return;
  if (_completedWindow != nullptr) _completedWindow->Hide();
  BaseWindowController::Hide();
  levelPreloaded = false;
}

}  // namespace pb
