/*
 * Makes the OK button hide the pop-up; okButton must be set before OnCreate, which subscribes to
 * it.
 */
#include "ui/connection_pop_up.h"

#include <cassert>

#include "ui/button_controller.h"

namespace pb {

void ConnectionPopUp::OnCreate() {
  BaseWindowController::OnCreate();
  assert(okButton != nullptr && "a connection pop-up needs its OK button");
  _okClicks += okButton->OnClicked.Subscribe([this] { Hide(); });
}

}  // namespace pb
