#pragma once
// The marker shown while the automatic colouring variant is in force.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameStateService;

class AutoModeImageUIController : public Component {
 public:
  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, ClassicLevelService& classicLevelService);
  void OnCreate() override;

 private:
  GameStateService* _gameStateService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
