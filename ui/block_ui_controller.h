#pragma once
// Swallows every touch on the interface from the end of one level until the next has started.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class Container;
class LargeLevelsService;
class UIGraphic;

class BlockUiController : public Component {
 public:
  // Covers the interface and catches the pointer while enabled.
  UIGraphic* blockImage = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService);
  void OnCreate() override;

  void ShowBlock();
  void HideBlock();

 private:
  ClassicLevelService* classicLevelService = nullptr;
  LargeLevelsService* largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
