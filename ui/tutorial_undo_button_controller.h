#pragma once
// The undo tutorial's own undo button, in the place of the regular one: pressed while a level is played
// (not during its win), it restarts the current stage of whichever level mode is being played.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class Container;
class GameStateService;
class MainLevelService;

class TutorialUndoButtonController : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(MainLevelService& mainLevelService, GameStateService& gameStateService);
  void OnAwake() override;

 private:
  void Click();

  GameStateService* _gameStateService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
