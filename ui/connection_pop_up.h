#pragma once
// A pop-up that tells the player why no advertisement came; its OK and close buttons hide it.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ButtonController;

class ConnectionPopUp : public BaseWindowController {
 public:
  ButtonController* okButton = nullptr;

  void OnCreate() override;

 private:
  SubscriptionBag _okClicks;
};

}  // namespace pb
