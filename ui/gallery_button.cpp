#include "ui/gallery_button.h"

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/ui_service.h"

namespace pb {

void GalleryButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &GalleryButton::Construct);
}

void GalleryButton::Construct(ClassicLevelService& levelService, UIService& uiService,
                              RemoteConfigsService& remoteConfigsService) {
  classicLevelService = &levelService;
  _uiService = &uiService;
  _remoteConfigsService = &remoteConfigsService;
}

void GalleryButton::OnAwake() {
  // With its gallery switched off the button is not there at all.
  if (!GalleryEnabled(*_remoteConfigsService)) {
    gameObject().SetActive(false);
    return;
  }
  ButtonController::OnAwake();
  _subscriptions += OnClicked.Subscribe([this] { OnClick(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { Show(); });
}

void GalleryButton::OnClick() {
  OpenGallery(*_uiService);
  if (newState != nullptr) newState->SetActive(false);
}

void GalleryButton::Show() {
  ButtonController::Show();
  if (newState != nullptr) newState->SetActive(NewContentAvailable(*_uiService));
}

}  // namespace pb
