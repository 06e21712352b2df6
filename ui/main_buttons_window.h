#pragma once
// The main button bar: shown in the classic mode, hidden in the others; its layout (the classic group or
// the big icons) is chosen once from the remote configuration.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class BigIconsWindow;
class Container;
class GameObject;
class GameStateService;
class RemoteConfigsService;

class MainButtonsWindow : public BaseWindowController {
 public:
  GameObject* classicButtonsGroup = nullptr;
  BigIconsWindow* _bigIconsWindow = nullptr;

  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, RemoteConfigsService& remoteConfigsService);
  void OnCreate() override;

 private:
  GameStateService* _gameStateService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
