#include "services/analytics_service.h"

#include "levels/classic_level_service.h"
#include "platform/vantor/vantor.h"

namespace pb {

void AnalyticsService::Initialize() {
  _subscriptions += _classicLevelService.OnLevelStarted.Subscribe([this] {
    levelNum = _classicLevelService.LevelShowNumber();
    Vantor::trackLevelStarted(levelNum);
  });
  // A classic level finishes whenever it is left, a restart included.
  _subscriptions +=
      _classicLevelService.OnLevelFinished.Subscribe([this] { Vantor::trackLevelCompleted(levelNum, 0); });
}

}  // namespace pb
