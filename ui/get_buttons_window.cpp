#include "ui/get_buttons_window.h"

namespace pb {

void GetButtonsWindow::Show() {
  BaseWindowController::Show();
  if (_skipPencilButton != nullptr) _skipPencilButton->Show();
}

void GetButtonsWindow::Hide() {
  BaseWindowController::Hide();
  if (_skipPencilButton != nullptr) _skipPencilButton->HideDespiteTransition();
}

}  // namespace pb
