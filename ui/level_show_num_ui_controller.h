#pragma once
// The level number at the top of the screen: "关卡" and the classic level number shown to the player,
// the same in every language. It comes up at once when a classic level starts, fades away at the win and
// is gone when the level is let go.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class TextLabel;

class LevelShowNumUIController : public BaseWindowController {
 public:
  TextLabel* levelNum = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService) { classicLevelService = &levelService; }
  void OnCreate() override;

 private:
  void OnLevelStarted();

  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
