#pragma once
// The button that opens the settings window; hidden from a classic win until the next level starts.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class UIService;

class SettingsButton : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService, UIService& uiService);
  void Start() override;

 private:
  UIService* _uiService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
