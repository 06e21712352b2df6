#pragma once
// The pencil-progress final window's smaller button beside the rewarded one: on to the next classic level
// without the completed pencil. The pencil stays earned; the gallery still offers it for an advertisement.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;

class SkipPencilButton : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService) { classicLevelService = &levelService; }
  void OnCreate() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
