#pragma once
// Whether a level is being played or has been won, derived from both level services' events, and the
// level-mode and colouring-variant changes.
#include "levels/level_mode.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class ILevelService;
class LargeLevelsService;

class GameStateService {
 public:
  GameStateService(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService);

  void Initialize();
  void ChangeLevelMode(LevelMode levelMode) { OnLevelModeChanged.Raise(levelMode); }

  Event<LevelMode> OnLevelModeChanged;
  Event<ColoringVariants> OnColoringVariantChanged;

  bool LevelPlayingState() const { return _levelPlayingState; }
  bool LevelWonState() const { return _levelWonState; }

 private:
  void SubscribeLevelServiceEvents(ILevelService& levelService);

  ClassicLevelService& classicLevelService;
  LargeLevelsService& largeLevelsService;
  bool _levelPlayingState = false;
  bool _levelWonState = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
