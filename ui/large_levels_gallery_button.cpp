#include "ui/large_levels_gallery_button.h"

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/ui_service.h"

namespace pb {

void LargeLevelsGalleryButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &LargeLevelsGalleryButton::Construct);
}

void LargeLevelsGalleryButton::Construct(ClassicLevelService& levelService, UIService& uiService,
                                         RemoteConfigsService& remoteConfigsService) {
  classicLevelService = &levelService;
  _uiService = &uiService;
  _remoteConfigsService = &remoteConfigsService;
}

void LargeLevelsGalleryButton::OnAwake() {
  if (!_remoteConfigsService->LargeLevelsGalleryEnabled()) {
    gameObject().SetActive(false);
    return;
  }
  ButtonController::OnAwake();
  _subscriptions += OnClicked.Subscribe([this] { OnClick(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { Show(); });
}

void LargeLevelsGalleryButton::OnClick() {
  _uiService->CallLargeLevelsGalleryWindow(nullptr);
  if (newState != nullptr) newState->SetActive(false);
}

void LargeLevelsGalleryButton::Show() {
  ButtonController::Show();
  if (newState != nullptr) newState->SetActive(_uiService->IsNewLargeLevelsAvailable());
}

}  // namespace pb
