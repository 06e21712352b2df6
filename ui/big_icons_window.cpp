/*
 * Ties the window to the classic level's events. Both handlers use the despite-transition calls,
 * so drawing that begins during the fade-in still hides the window.
 */
#include "ui/big_icons_window.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void BigIconsWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &BigIconsWindow::Construct);
}

void BigIconsWindow::Start() {
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { ShowDespiteTransition(); });
  _subscriptions += classicLevelService->OnPlayingLevelStarted.Subscribe([this] { HideDespiteTransition(); });
}

}  // namespace pb
