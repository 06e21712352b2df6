#pragma once
// Shows the win banner when a level is won and hides it when the won level is let go, in either level
// mode.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ILevelService;
class WinSpreadingController;

class WinSpreadingBinding : public Component {
 public:
  WinSpreadingBinding(WinSpreadingController& banner, ILevelService& classicLevelService,
                      ILevelService& largeLevelsService)
      : _banner(banner), _classicLevelService(classicLevelService), _largeLevelsService(largeLevelsService) {}

  void OnCreate() override;

 private:
  WinSpreadingController& _banner;
  ILevelService& _classicLevelService;
  ILevelService& _largeLevelsService;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
