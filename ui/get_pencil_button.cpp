#include "ui/get_pencil_button.h"

#include "collection/pencil_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "services/vantor_service.h"
#include "ui/reward_request_looks.h"

namespace pb {

void GetPencilButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &GetPencilButton::Construct);
}

void GetPencilButton::Construct(VantorService& vantorService, PencilService& pencilService,
                                ClassicLevelService& classicLevel) {
  _vantorService = &vantorService;
  _pencilService = &pencilService;
  classicLevelService = &classicLevel;
}

void GetPencilButton::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { OnClick(); });
}

void GetPencilButton::OnClick() {
  // Refused while another request loads: the button stays as it is.
  if (_vantorService->RequestReward(VantorReward::MARKER_AFTER_LEVEL,
                                    [this](bool rewarded) { OnReward(rewarded); }))
    SetLoadingLook();
}

void GetPencilButton::OnReward(bool rewarded) {
  if (rewarded) {
    OnRewardHasGot.Raise();
    _pencilService->SetPencilInProgress();
    classicLevelService->NextLevelClicked();
  }
  SetDefaultLook();
}

void GetPencilButton::ResetState() {
  _vantorService->StopLoadingRewarded();
  SetDefaultLook();
}

void GetPencilButton::SetLoadingLook() {
  _loading = true;
  ShowLoadingLook(*this, loadingStateObjects);
}

void GetPencilButton::SetDefaultLook() {
  _loading = false;
  ShowDefaultLook(*this, loadingStateObjects);
}

}  // namespace pb
