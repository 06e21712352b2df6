#pragma once
// The big-icons layout of the main buttons: shown when a classic level starts, faded away as soon as the
// player starts drawing.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;

class BigIconsWindow : public BaseWindowController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService) { classicLevelService = &levelService; }
  void Start() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
