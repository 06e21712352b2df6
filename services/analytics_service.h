#pragma once
// Level analytics of the classic mode: started and completed, by the shown level number.
#include "platform/events.h"

namespace pb {

class ClassicLevelService;

class AnalyticsService {
 public:
  explicit AnalyticsService(ClassicLevelService& classicLevelService)
      : _classicLevelService(classicLevelService) {}

  void Initialize();

 private:
  ClassicLevelService& _classicLevelService;
  int levelNum = 0;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
