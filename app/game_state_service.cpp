/*
 * Folds the events of both level services into two flags, playing and won. Nothing is subscribed
 * until Initialize runs, so both flags stay false before that. The services write the same pair,
 * so the latest event from either one decides.
 */
#include "app/game_state_service.h"

#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"

namespace pb {

GameStateService::GameStateService(ClassicLevelService& classic, LargeLevelsService& large)
    : classicLevelService(classic), largeLevelsService(large) {}

void GameStateService::Initialize() {
  SubscribeLevelServiceEvents(classicLevelService);
  SubscribeLevelServiceEvents(largeLevelsService);
}

void GameStateService::SubscribeLevelServiceEvents(ILevelService& levelService) {
  _subscriptions += levelService.OnLevelStarted.Subscribe([this] { _levelPlayingState = true; });
  _subscriptions += levelService.OnLevelStarted.Subscribe([this] { _levelWonState = false; });
  _subscriptions += levelService.OnStartPath.Subscribe([this](BasePathItem&) { _levelPlayingState = true; });
  _subscriptions +=
      levelService.OnPathCompleted.Subscribe([this](BasePathItem&) { _levelPlayingState = false; });
  // A win leaves playing false and won true; won then holds until the next OnLevelStarted, as
  // OnStartPath sets only playing.
  _subscriptions += levelService.OnLevelWon.Subscribe([this] { _levelPlayingState = false; });
  _subscriptions += levelService.OnLevelWon.Subscribe([this] { _levelWonState = true; });
  _subscriptions += levelService.PreLevelFinished.Subscribe([this] { _levelPlayingState = false; });
}

}  // namespace pb
