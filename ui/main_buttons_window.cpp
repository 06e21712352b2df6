/*
 * Shows the bar when the level mode becomes classic and hides it for the other modes, while a
 * remote setting picks which of two layouts it holds. The mode is followed through a subscription;
 * the layout is settled in OnCreate. Injection must come first, as OnCreate uses both services.
 */
#include "ui/main_buttons_window.h"

#include <cassert>

#include "app/game_state_service.h"
#include "app/remote_configs_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/big_icons_window.h"

namespace pb {

void MainButtonsWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &MainButtonsWindow::Construct);
}

void MainButtonsWindow::Construct(GameStateService& gameStateService, RemoteConfigsService& remoteConfigs) {
  _gameStateService = &gameStateService;
  _remoteConfigsService = &remoteConfigs;
}

void MainButtonsWindow::OnCreate() {
  BaseWindowController::OnCreate();
  _subscriptions += _gameStateService->OnLevelModeChanged.Subscribe([this](LevelMode mode) {
    if (mode == LevelMode::classic)
      Show();
    else
      Hide();
  });
  // The setting is read once, and its flag drives the two groups in opposite senses, so one is
  // switched on and the other off.
  const bool bigIcons = _remoteConfigsService->MainUIView() == MainUIView::bigIcons;
  assert(classicButtonsGroup != nullptr && _bigIconsWindow != nullptr && "both layouts are needed");
  classicButtonsGroup->SetActive(!bigIcons);
  _bigIconsWindow->gameObject().SetActive(bigIcons);
}

}  // namespace pb
