/*
 * Announces a newly opened large level and lets the player start or skip it. The presentation
 * service's event reaches OnNewLevelNow, which decides from a stored flag and the remote mode
 * whether Present shows the window. StartColoring switches the level mode, loads the level and
 * hides the window when the load reports back. _levelData carries the level from Present to
 * StartColoring, and _loading blocks a repeated start.
 */
#include "ui/new_large_coloring_window.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/remote_configs_service.h"
#include "levels/large_level_data.h"
#include "levels/large_level_presentation_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/preferences_store.h"
#include "platform/ui/raw_image.h"
#include "ui/button_controller.h"

namespace pb {

void NewLargeColoringWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &NewLargeColoringWindow::Construct);
}

void NewLargeColoringWindow::Construct(GameStateService& gameStateService,
                                       LargeLevelPresentationService& presentationService,
                                       LargeLevelsService& largeLevelsService,
                                       RemoteConfigsService& remoteConfigsService,
                                       PreferencesStore& preferences) {
  _gameStateService = &gameStateService;
  _presentationService = &presentationService;
  _largeLevelsService = &largeLevelsService;
  _remoteConfigsService = &remoteConfigsService;
  _preferences = &preferences;
}

void NewLargeColoringWindow::OnCreate() {
  if (_remoteConfigsService->LargeLevelsPresentationMode() == LargeLevelsPresentationMode::none) {
    // With presentation off, OnCreate ends before it subscribes to anything, so a new level
    // neither shows this window nor sets the stored flag.
    gameObject().SetActive(false);
    return;
  }
  BaseWindowController::OnCreate();
  assert(startColoring != nullptr && skip != nullptr && currentPreview != nullptr &&
         assetLoadingState != nullptr &&
         "the new-picture window needs its buttons, preview and loading look");
  _subscriptions +=
      _presentationService->OnNewLevelNow.Subscribe([this](LargeLevelData& level) { OnNewLevelNow(level); });
  if (startColoring != nullptr)
    _subscriptions += startColoring->OnClicked.Subscribe([this] { StartColoring(); });
  if (skip != nullptr) _subscriptions += skip->OnClicked.Subscribe([this] { Skip(); });
}

bool NewLargeColoringWindow::WasFirstLevelPresented() const {
  // A missing key reads as 0, so a fresh store counts as nothing presented yet.
  return _preferences->GetInt(kWasFirstLevelPresentedKey, 0) != 0;
}

void NewLargeColoringWindow::SetWasFirstLevelPresented(bool value) {
  _preferences->SetInt(kWasFirstLevelPresentedKey, value ? 1 : 0);
}

void NewLargeColoringWindow::OnNewLevelNow(LargeLevelData& levelData) {
  // The first announcement does not depend on which mode let the window subscribe; later ones need
  // everyNewLevel. The flag is written in either case, so a later switch away from everyNewLevel
  // does not bring another first announcement.
  if (!WasFirstLevelPresented()) {
    SetWasFirstLevelPresented(true);
    Present(levelData);
  } else if (_remoteConfigsService->LargeLevelsPresentationMode() ==
             LargeLevelsPresentationMode::everyNewLevel) {
    Present(levelData);
  }
}

void NewLargeColoringWindow::Present(LargeLevelData& levelData) {
  SetLoading(false);
  Show();
  _levelData = &levelData;
  if (currentPreview != nullptr) currentPreview->texture = levelData.DefaultPreviewTexture();
}

void NewLargeColoringWindow::StartColoring() {
  // A second tap while the picture loads would switch and load it again.
  if (_levelData == nullptr || _loading) return;
  // Set before the load is requested, so that even a callback that runs straight away ends with
  // loading off.
  SetLoading(true);
  _gameStateService->ChangeLevelMode(LevelMode::large);
  _largeLevelsService->LoadLevelNow(_levelData->ID, [this] {
    HideDespiteTransition();
    SetLoading(false);
  });
  _levelData->SetItemAsShowed();
}

void NewLargeColoringWindow::Skip() {
  // Unlike StartColoring, skipping does not mark the level as showed, and _levelData keeps
  // pointing to it.
  SetLoading(false);
  Hide();
}

void NewLargeColoringWindow::SetLoading(bool loading) {
  _loading = loading;
  if (assetLoadingState != nullptr) assetLoadingState->SetActive(loading);
}

}  // namespace pb
