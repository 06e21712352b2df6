#pragma once
// A main-bar button that opens one of the two galleries. It exists only while that gallery is switched on,
// hides from a classic win until the next level starts and, when it shows, carries its new-content mark
// while the gallery has something new; a click opens the gallery and drops the mark.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class RemoteConfigsService;
class UIService;

class GalleryButton : public ButtonController {
 public:
  // Authored: the new-content mark.
  GameObject* newState = nullptr;

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& levelService, UIService& uiService,
                 RemoteConfigsService& remoteConfigsService);
  void OnAwake() override;
  void Show() override;

 protected:
  virtual bool GalleryEnabled(const RemoteConfigsService& remoteConfigsService) const = 0;
  virtual bool NewContentAvailable(const UIService& uiService) const = 0;
  virtual void OpenGallery(UIService& uiService) = 0;

 private:
  void OnClick();

  UIService* _uiService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
