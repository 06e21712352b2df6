#include "services/vantor_service.h"

#include <utility>

#include "levels/classic_level_service.h"
#include "platform/engine.h"
#include "platform/routine_scheduler.h"
#include "platform/vantor/vantor.h"

namespace pb {

VantorService::VantorService(Engine& engine, ClassicLevelService& classic)
    : _engine(engine), classicLevelService(classic) {}

VantorService::~VantorService() {
  if (_request) _engine.routines().Stop(_request);
}

void VantorService::Initialize() {
  // A request made for one level or path must not pay out in the next.
  _subscriptions += classicLevelService.OnResetDataBetweenLevels.Subscribe([this] { StopLoadingRewarded(); });
  _subscriptions += classicLevelService.OnResetDataBetweenPath.Subscribe([this] { StopLoadingRewarded(); });
}

bool VantorService::RequestReward(const std::string& placement, RewardCallback callback) {
  if (_isRewardLoading) return false;
  _isRewardLoading = true;
  // The routine runs at once up to its first wait, and may already have ended.
  const RoutineId request = _engine.routines().Start(nullptr, WaitAndShow(placement, std::move(callback)));
  if (_isRewardLoading) _request = request;
  return true;
}

void VantorService::StopLoadingRewarded() {
  if (!_isRewardLoading) return;
  _isRewardLoading = false;
  if (_request) _engine.routines().Stop(_request);
  _request = {};
}

Routine VantorService::WaitAndShow(std::string placement, RewardCallback callback) {
  const double deadline = _engine.time().realtimeSinceStartup + timeForWaitingAds;
  for (;;) {
    if (Vantor::isRewardedAvailable(placement)) {
      // The advertisement is on screen now; a new request may start meanwhile.
      _isRewardLoading = false;
      _request = {};
      Vantor::showRewarded(placement, std::move(callback));
      co_return;
    }
    if (_engine.time().realtimeSinceStartup >= deadline) {
      _isRewardLoading = false;
      _request = {};
      if (callback) callback(false);
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace pb
