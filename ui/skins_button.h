#pragma once
// The main button bar's button that opens the pencil gallery. It exists only while the pencil gallery is
// switched on, hides from a classic win until the next level starts and, when it shows, carries a mark
// while new pencils wait in the gallery.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class RemoteConfigsService;
class UIService;

class SkinsButton : public ButtonController {
 public:
  // Authored: the new-content mark.
  GameObject* newState = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService, UIService& uiService,
                 RemoteConfigsService& remoteConfigsService);
  void OnAwake() override;
  void Show() override;

 private:
  void OnClick();

  UIService* _uiService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
