#pragma once
// A window: an interface item whose close buttons hide it.
#include <vector>

#include "platform/events.h"
#include "ui/base_ui_item.h"

namespace pb {

class ButtonController;

class BaseWindowController : public BaseUiItem {
 public:
  std::vector<ButtonController*> CloseButtons;

  // Derived windows extend it (base first) with their own subscriptions.
  void OnCreate() override;
  // Each close button's click calls the window's Hide (an override, if any).
  void AssignCloseButtons();

 private:
  SubscriptionBag _closeClicks;
};

}  // namespace pb
