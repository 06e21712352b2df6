#pragma once
// The game's single door to rewarded advertisements: one request at a time, waiting a while for an
// advertisement to become available, abandoned when the level moves on.
#include <functional>
#include <string>

#include "platform/events.h"
#include "platform/routine.h"

namespace pb {

class ClassicLevelService;
class Engine;

namespace VantorReward {
inline constexpr const char* AUTO_COLORING = "ad_rewarded_autoColoring";
inline constexpr const char* MARKER_AFTER_LEVEL = "ad_rewarded_markerAfterLevel";
inline constexpr const char* MARKER_IN_GALLERY = "ad_rewarded_markerInGallery";
inline constexpr const char* LARGE_LEVEL_IN_GALLERY = "ad_rewarded_largeLevelInGallery";
}  // namespace VantorReward

class VantorService {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;

  // Seconds of real time an unavailable advertisement is waited for.
  static constexpr float timeForWaitingAds = 10;

  VantorService(Engine& engine, ClassicLevelService& classicLevelService);
  VantorService(const VantorService&) = delete;
  VantorService& operator=(const VantorService&) = delete;
  ~VantorService();

  void Initialize();

  // False (and nothing else happens) while another request is loading. True: the request has started
  // and `callback` runs exactly once, unless the request is abandoned first.
  bool RequestReward(const std::string& placement, RewardCallback callback);
  // Abandons the loading request, if any; its callback never runs.
  void StopLoadingRewarded();
  bool IsRewardLoading() const { return _isRewardLoading; }

 private:
  Routine WaitAndShow(std::string placement, RewardCallback callback);

  Engine& _engine;
  ClassicLevelService& classicLevelService;
  bool _isRewardLoading = false;
  RoutineId _request{};
  SubscriptionBag _subscriptions;
};

}  // namespace pb
