#pragma once
// The main button bar's button that opens the large-pictures gallery. It exists only while that gallery
// is switched on, hides from a classic win until the next level starts and, when it shows, carries a mark
// while a newly opened picture waits in the gallery.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class RemoteConfigsService;
class UIService;

class LargeLevelsGalleryButton : public ButtonController {
 public:
  GameObject* newState = nullptr;  // the new-content mark; authored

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
