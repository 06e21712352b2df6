#include "services/vantor_service.h"

#include <utility>

#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/engine.h"
#include "platform/routine_scheduler.h"
#include "platform/vantor/vantor.h"
#include "services/connection_service.h"
#include "services/rate_us_service.h"

namespace pb {
namespace {

// The first shown classic level at which interstitials may come.
constexpr int kFirstInterstitialLevel = 5;

}  // namespace

VantorService::VantorService(Engine& engine, ConnectionService& connectionService,
                             ClassicLevelService& classic, LargeLevelsService& largeLevelsService,
                             RateUsService& rateUsService)
    : _engine(engine),
      classicLevelService(classic),
      _rateUsService(rateUsService),
      _connectionService(connectionService),
      _largeLevelsService(largeLevelsService) {}

VantorService::~VantorService() {
  for (const RoutineId id : _routines) _engine.routines().Stop(id);
}

void VantorService::Initialize() {
  _subscriptions += _rateUsService.OnRateUsPopUpTime.Subscribe([this] {
    if (Vantor::showCustomRateAppPopup(0)) _rateUsService.OnCustomRateUsPopUpCalled.Raise();
  });
  // A request made for one level or path must not pay out in the next.
  _subscriptions += classicLevelService.OnResetDataBetweenLevels.Subscribe([this] {
    interstitialAfterBorderShown = false;
    StopLoadingRewarded();
  });
  _subscriptions += classicLevelService.OnResetDataBetweenPath.Subscribe([this] { StopLoadingRewarded(); });
  _subscriptions += classicLevelService.OnRestartStageClicked.Subscribe(
      [this] { ShowInterstitial(VantorInterstitial::AFTER_RESTART_SEGMENT, false); });
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe(
      [this] { ShowInterstitial(VantorInterstitial::AFTER_LEVEL, false); });
  _subscriptions += classicLevelService.OnNextStepClicked.Subscribe(
      [this] { ShowInterstitial(VantorInterstitial::BETWEEN_COLORING_SEGMENTS, false); });
  // The large mode has no level-number check.
  _subscriptions += _largeLevelsService.OnNextStepClicked.Subscribe(
      [this] { ShowInterstitial(VantorInterstitial::BETWEEN_COLORING_SEGMENTS_LARGE, true); });
  // Once per classic level, shortly after the border lines are done.
  _subscriptions += classicLevelService.OnStartPath.Subscribe([this](BasePathItem& path) {
    if (interstitialAfterBorderShown || path.IsBorder()) return;
    interstitialAfterBorderShown = true;
    ShowInterstitialWithDelay(VantorInterstitial::AFTER_BORDER, 0.5f);
  });
}

bool VantorService::RequestReward(const std::string& placement, RewardCallback callback) {
  if (_isRewardLoading) return false;
  _isRewardLoading = true;
  Start(RewardRequest(placement, std::move(callback)));
  return true;
}

void VantorService::StopLoadingRewarded() {
  if (!_isRewardLoading) return;
  _isRewardLoading = false;
  for (const RoutineId id : std::exchange(_routines, {})) _engine.routines().Stop(id);
}

void VantorService::ShowInterstitial(const std::string& placement, bool skipLevelCheck) {
  if (!skipLevelCheck && classicLevelService.LevelShowNumber() < kFirstInterstitialLevel) return;
  if (Vantor::isInterstitialAvailable(placement, false)) Vantor::showInterstitial(placement, nullptr, false);
}

void VantorService::ShowInterstitialWithDelay(const std::string& placement, float time) {
  Start(InterstitialAfter(placement, time));
}

void VantorService::Start(Routine routine) {
  auto& routines = _engine.routines();
  std::erase_if(_routines, [&routines](RoutineId id) { return !routines.IsRunning(id); });
  // The routine runs at once up to its first wait, and may already have ended.
  const RoutineId id = routines.Start(nullptr, std::move(routine));
  if (routines.IsRunning(id)) _routines.push_back(id);
}

Routine VantorService::RewardRequest(std::string placement, RewardCallback callback) {
  bool connected = false;
  co_await _connectionService.CheckConnectionState([&connected](bool result) { connected = result; }, -1);
  // The loading state ends before the requester hears of it, so its answer may start the next request.
  if (!connected) {
    _isRewardLoading = false;
    if (callback) callback(false);
    _connectionService.OnNoConnectionCalled.Raise();
    co_return;
  }
  const double deadline = _engine.time().realtimeSinceStartup + timeForWaitingAds;
  for (;;) {
    if (Vantor::isRewardedAvailable(placement)) {
      // The advertisement is on screen now; a new request may start meanwhile.
      _isRewardLoading = false;
      Vantor::showRewarded(placement, std::move(callback));
      co_return;
    }
    if (_engine.time().realtimeSinceStartup >= deadline) {
      _isRewardLoading = false;
      if (callback) callback(false);
      _connectionService.OnBadConnectionCalled.Raise();
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine VantorService::InterstitialAfter(std::string placement, float time) {
  co_await WaitRealSeconds{time};
  ShowInterstitial(placement, false);
}

}  // namespace pb
