#pragma once
// Blocks play while the device is offline, where the remote configuration asks for it: each path start
// checks the connection; offline, the window covers the game and keeps checking until it is back.
#include "platform/events.h"
#include "platform/routine.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class ConnectionService;
class Container;
class RemoteConfigsService;

class BlockNoConnectionWindow : public BaseWindowController {
 public:
  // Seconds the check at a path start waits for its ping, and each re-check while the window shows (also
  // the least time between the starts of two re-checks).
  static constexpr float kPathStartTimeout = 5;
  static constexpr float kRecheckTimeout = 1;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService, ConnectionService& connectionService,
                 RemoteConfigsService& remoteConfigsService);
  void Start() override;
  // A check cut off by deactivation is over: the next path start checks again.
  void OnDisable() override;

  bool checkingConnection = false;

 private:
  void OnPathStarted();
  Routine CheckUntilOnline();

  ClassicLevelService* classicLevelService = nullptr;
  ConnectionService* _connectionService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
