/*
 * Sends clicks to UIService, which tells whichever window listens, and ties the button's
 * visibility to the classic level's events. Start uses both services unchecked, so injection has
 * to come first.
 */
#include "ui/settings_button.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "ui/ui_service.h"

namespace pb {

void SettingsButton::Inject(Container& container) {
  // This override replaces the base's, so the base's own injection has to be called here.
  ButtonController::Inject(container);
  container.Construct(*this, &SettingsButton::Construct);
}

void SettingsButton::Construct(ClassicLevelService& levelService, UIService& uiService) {
  classicLevelService = &levelService;
  _uiService = &uiService;
}

void SettingsButton::Start() {
  _subscriptions += OnClicked.Subscribe([this] { _uiService->CallSettingsWindow(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { Show(); });
}

}  // namespace pb
