/*
 * Subscribes on awake, so that a click opens Vantor's support page.
 */
#include "ui/support_button.h"

#include "platform/vantor/vantor.h"

namespace pb {

void SupportButton::OnAwake() {
  ButtonController::OnAwake();
  _click = OnClicked.Subscribe([] { Vantor::OpenSupportPage(""); });
}

}  // namespace pb
