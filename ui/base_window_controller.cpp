/*
 * Connects each close button to Hide during creation, so CloseButtons must be filled before
 * OnCreate runs.
 */
#include "ui/base_window_controller.h"

#include "ui/button_controller.h"

namespace pb {

void BaseWindowController::OnCreate() {
  BaseUiItem::OnCreate();
  AssignCloseButtons();
}

void BaseWindowController::AssignCloseButtons() {
  for (ButtonController* button : CloseButtons)
    _closeClicks += button->OnClicked.Subscribe([this] { Hide(); });
}

}  // namespace pb
