#pragma once
// Opens the publisher's support page.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class SupportButton : public ButtonController {
 public:
  void OnAwake() override;

 private:
  Subscription _click;
};

}  // namespace pb
