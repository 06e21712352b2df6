/*
 * Shows the completed banner and then the window itself when a large level is won, and hides both
 * on a click of the exit button. Injection has to run before OnCreate, because the win
 * subscription is made on the service that Construct stores.
 */
#include "ui/large_mode_final_window.h"

#include <cassert>

#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "ui/completed_window.h"
#include "ui/exit_large_mode_button.h"

namespace pb {

void LargeModeFinalWindow::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &LargeModeFinalWindow::Construct);
}

void LargeModeFinalWindow::Construct(LargeLevelsService& largeLevelsService) {
  _largeLevelsService = &largeLevelsService;
}

void LargeModeFinalWindow::OnCreate() {
  BaseWindowController::OnCreate();
  assert(completedWindow != nullptr && exitLargeModeButton != nullptr &&
         "the large-mode final window needs its banner and its exit button");
  _subscriptions += _largeLevelsService->OnLevelWon.Subscribe([this] { Show(); });
  if (exitLargeModeButton != nullptr)
    _subscriptions += exitLargeModeButton->OnClicked.Subscribe([this] {
      // The banner is checked again here because the handler reads the member at click time, not
      // when it subscribes.
      if (completedWindow != nullptr) completedWindow->Hide();
      HideDespiteTransition();
    });
}

void LargeModeFinalWindow::Show() {
  if (completedWindow != nullptr) completedWindow->Show();
  BaseWindowController::Show();
}

}  // namespace pb
