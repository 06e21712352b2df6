#include "ui/skins_button.h"

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/ui_service.h"

namespace pb {

void SkinsButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &SkinsButton::Construct);
}

void SkinsButton::Construct(ClassicLevelService& levelService, UIService& uiService,
                            RemoteConfigsService& remoteConfigsService) {
  classicLevelService = &levelService;
  _uiService = &uiService;
  _remoteConfigsService = &remoteConfigsService;
}

void SkinsButton::OnAwake() {
  // With the pencil gallery switched off the button is not there at all.
  if (!_remoteConfigsService->PencilsGalleryEnabled()) {
    gameObject().SetActive(false);
    return;
  }
  ButtonController::OnAwake();
  _subscriptions += OnClicked.Subscribe([this] { OnClick(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { Show(); });
}

void SkinsButton::Show() {
  ButtonController::Show();
  if (newState != nullptr) newState->SetActive(_uiService->IsNewPencilsAvailable());
}

void SkinsButton::OnClick() {
  _uiService->CallPencilSkinsWindow();
  if (newState != nullptr) newState->SetActive(false);
}

}  // namespace pb
