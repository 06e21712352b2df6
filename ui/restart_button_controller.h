#pragma once
// The final window's second button: the won classic level once more.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;

class RestartButtonController : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService) { classicLevelService = &levelService; }
  void OnAwake() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
