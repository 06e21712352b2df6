#pragma once
// Announces a large picture when the classic mode reaches the level at which it opens: at most one per
// classic level start, each picture once in a player's life.
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class LargeLevelData;
class LargeLevelsConfigs;
class LargeLevelsService;

class LargeLevelPresentationService {
 public:
  LargeLevelPresentationService(LargeLevelsConfigs& levelsConfigs, LargeLevelsService& largeLevelsService,
                                ClassicLevelService& classicLevelService);
  LargeLevelPresentationService(const LargeLevelPresentationService&) = delete;
  LargeLevelPresentationService& operator=(const LargeLevelPresentationService&) = delete;

  // Checks for a new picture before every classic level starts.
  void Initialize();

  Event<LargeLevelData&> OnNewLevelNow;

 private:
  // The first picture that opens at the classic level now shown and has not been announced yet.
  void CheckIfNewLevelNow();

  LargeLevelsConfigs& levelsConfigs;
  ClassicLevelService& classicLevelService;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
