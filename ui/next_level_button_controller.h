#pragma once
// The final window's main button: on to the next classic level.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;

class NextLevelButtonController : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService) { classicLevelService = &levelService; }
  void OnAwake() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
