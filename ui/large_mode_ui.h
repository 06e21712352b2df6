#pragma once
// The overlay of the large mode: the exit button over the picture, shown at once when the large mode
// begins and gone at once when it ends or the picture is won.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class Container;
class GameStateService;
class LargeLevelsService;

class LargeModeUI : public BaseWindowController {
 public:
  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, LargeLevelsService& largeLevelsService);
  void OnCreate() override;

 private:
  GameStateService* _gameStateService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
