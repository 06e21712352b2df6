/*
 * Leaves the large mode in two stages: a click asks the UI service for the gallery and hands it
 * ExitCallback, which makes the actual switch when it is called. The click itself changes neither
 * mode nor level.
 */
#include "ui/exit_large_mode_button.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "levels/i_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "ui/ui_service.h"

namespace pb {

void ExitLargeModeButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &ExitLargeModeButton::Construct);
}

void ExitLargeModeButton::Construct(GameStateService& gameStateService, UIService& uiService,
                                    MainLevelService& mainLevelService, LargeLevelsService& largeLevels) {
  _gameStateService = &gameStateService;
  _uiService = &uiService;
  _mainLevelService = &mainLevelService;
  largeLevelsService = &largeLevels;
}

void ExitLargeModeButton::OnAwake() {
  ButtonController::OnAwake();
  // ExitLargeMode is virtual, so a derived button's override is what the click runs.
  _clicks += OnClicked.Subscribe([this] { ExitLargeMode(); });
}

void ExitLargeModeButton::ExitLargeMode() {
  _uiService->CallLargeLevelsGalleryWindow([this] { ExitCallback(); });
}

void ExitLargeModeButton::ExitCallback() {
  // The picture is photographed before the mode change destroys it.
  largeLevelsService->MakeLevelScreenshot();
  _gameStateService->ChangeLevelMode(LevelMode::classic);
  // Read after ChangeLevelMode, since that call is what makes the classic service the current one.
  ILevelService* current = _mainLevelService->CurrentLevelService;
  assert(current != nullptr && "the mode change names the classic service as the current one");
  if (current != nullptr) current->LoadLevelNow();
}

}  // namespace pb
