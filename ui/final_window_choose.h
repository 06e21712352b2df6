#pragma once
// Picks the one final window of the classic mode from the remote configuration, once, when it is created:
// the chosen window is activated and wired, the others stay inactive. A configured window that this
// build does not carry falls back to the default one.
#include "platform/component.h"

namespace pb {

class Container;
class FinalWindowController;
class RemoteConfigsService;

class FinalWindowChoose : public Component {
 public:
  FinalWindowController* defaultFinalWindow = nullptr;
  FinalWindowController* finalWindowWithMatchCard = nullptr;
  FinalWindowController* finalPencilWindow = nullptr;

  void Inject(Container& container) override;
  void Construct(RemoteConfigsService& remoteConfigsService) {
    _remoteConfigsService = &remoteConfigsService;
  }
  void OnCreate() override;

  // The window in use; null before creation.
  FinalWindowController* ChosenWindow() const { return _chosen; }

 private:
  RemoteConfigsService* _remoteConfigsService = nullptr;
  FinalWindowController* _chosen = nullptr;
};

}  // namespace pb
