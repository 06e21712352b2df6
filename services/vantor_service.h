#pragma once
// The game's single door to advertisements: rewarded ones on request, one at a time, after a connectivity
// check and a while of waiting for one to become available, abandoned when the level moves on; and
// interstitials at fixed points of play, from the fifth shown classic level on.
#include <functional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/routine.h"

namespace pb {

class ClassicLevelService;
class ConnectionService;
class Engine;
class LargeLevelsService;
class RateUsService;

namespace VantorReward {
inline constexpr const char* AUTO_COLORING = "ad_rewarded_autoColoring";
inline constexpr const char* MARKER_AFTER_LEVEL = "ad_rewarded_markerAfterLevel";
inline constexpr const char* MARKER_IN_GALLERY = "ad_rewarded_markerInGallery";
inline constexpr const char* LARGE_LEVEL_IN_GALLERY = "ad_rewarded_largeLevelInGallery";
inline constexpr const char* HINT = "ad_rewarded_hint";
inline constexpr const char* PENCIL = "ad_rewarded_pencil";
}  // namespace VantorReward

namespace VantorInterstitial {
inline constexpr const char* AFTER_LEVEL = "ad_interstitial_afterLevel";
inline constexpr const char* AFTER_BORDER = "ad_interstitial_afterBorder";
inline constexpr const char* AFTER_RESTART_SEGMENT = "ad_interstitial_afterRestartSegment";
inline constexpr const char* BETWEEN_COLORING_SEGMENTS = "ad_interstitial_betweenColoringSegments";
inline constexpr const char* BETWEEN_COLORING_SEGMENTS_LARGE = "ad_interstitial_betweenColoringSegmentsLarge";
}  // namespace VantorInterstitial

class VantorService {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;

  // Seconds of real time an unavailable advertisement is waited for.
  static constexpr float timeForWaitingAds = 10;

  VantorService(Engine& engine, ConnectionService& connectionService,
                ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService,
                RateUsService& rateUsService);
  VantorService(const VantorService&) = delete;
  VantorService& operator=(const VantorService&) = delete;
  ~VantorService();

  void Initialize();

  // False (and nothing else happens) while another request is loading. True: the request has started
  // and `callback` runs exactly once, unless the request is abandoned first.
  bool RequestReward(const std::string& placement, RewardCallback callback);
  // Abandons the loading request, if any, with every routine of the service; its callback never runs.
  void StopLoadingRewarded();
  // From the start of a request until its advertisement is on screen, it fails or it is abandoned.
  bool IsRewardLoading() const { return _isRewardLoading; }

  // Shows an interstitial when the SDK has one; unless `skipLevelCheck`, not before the fifth shown
  // classic level. Nothing is retried.
  void ShowInterstitial(const std::string& placement, bool skipLevelCheck);
  // The same after `time` seconds of real time, without blocking the frame.
  void ShowInterstitialWithDelay(const std::string& placement, float time);

 private:
  void Start(Routine routine);
  Routine RewardRequest(std::string placement, RewardCallback callback);
  Routine InterstitialAfter(std::string placement, float time);

  Engine& _engine;
  ClassicLevelService& classicLevelService;
  RateUsService& _rateUsService;
  ConnectionService& _connectionService;
  bool interstitialAfterBorderShown = false;
  LargeLevelsService& _largeLevelsService;
  bool _isRewardLoading = false;
  std::vector<RoutineId> _routines;  // every routine running on the service
  SubscriptionBag _subscriptions;
};

}  // namespace pb
