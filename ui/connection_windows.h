#pragma once
// The two connection pop-ups, shown when the connection service says a rewarded advertisement failed:
// one for an offline device, one for an advertisement that did not arrive in time.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class ConnectionPopUp;
class ConnectionService;
class Container;

class ConnectionWindows : public Component {
 public:
  ConnectionPopUp* noConnectionWindow = nullptr;
  ConnectionPopUp* badConnectionWindow = nullptr;

  void Inject(Container& container) override;
  void Construct(ConnectionService& connectionService);
  // Needs the pop-ups created first: put it on an object after them.
  void OnCreate() override;

 private:
  ConnectionService* _connectionService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
