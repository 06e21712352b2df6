#pragma once
// The undo button at the upper left: restarts the current stage of whichever level mode is being played,
// but only while a path is in play and the level is not won. It is there from a classic level's start,
// fades away at the win and is gone when the level is let go.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameStateService;
class MainLevelService;

class UndoButtonController : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(MainLevelService& mainLevelService, ClassicLevelService& classicLevelService,
                 GameStateService& gameStateService);

  void OnAwake() override;

 private:
  void Click();

  ClassicLevelService* classicLevelService = nullptr;
  GameStateService* _gameStateService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
