#include "ui/large_level_item_ui.h"

#include <cassert>
#include <string>

#include "app/game_state_service.h"
#include "app/main_level_service.h"
#include "levels/i_level_service.h"
#include "levels/large_level_data.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text_label.h"
#include "services/vantor_service.h"
#include "ui/reward_request_looks.h"

namespace pb {

void LargeLevelItemUI::Init(MainLevelService& mainLevelService, pb::LargeLevelData& largeLevelData,
                            LargeLevelsService& largeLevelsService, VantorService& vantorService,
                            GameStateService& gameStateService) {
  _mainLevelService = &mainLevelService;
  LargeLevelData = &largeLevelData;
  _largeLevelsService = &largeLevelsService;
  _vantorService = &vantorService;
  _gameStateService = &gameStateService;
}

void LargeLevelItemUI::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { OnTap(); });
}

void LargeLevelItemUI::SetLargeLevelItemState(int levelShowNumber, bool isItemShownNow) {
  assert(LargeLevelData != nullptr && "an item needs its picture's record (Init)");
  ResetLook();
  if (!LargeLevelData->IsLevelAvailable(levelShowNumber)) {
    lockState->SetActive(true);
    if (openLevelText != nullptr) openLevelText->SetText(std::to_string(LargeLevelData->OpenLevel));
    canvasGroup().blocksRaycasts = false;
  } else {
    const bool isNew = LargeLevelData->IsItemNew();
    newState->SetActive(isNew);
    if (isNew && isItemShownNow) LargeLevelData->SetItemAsShowed();
    isForReward = !LargeLevelData->IsLevelUnlocked();
    (isForReward ? openedRewardState : openedNotRewardState)->SetActive(true);
    if (LargeLevelData->IsLevelCompleted()) {
      ResetLook();  // the new-content mark stays as set above
      isCompleted = true;
      completedState->SetActive(true);
    }
  }
  RefreshIcons();
}

void LargeLevelItemUI::ResetLook() {
  for (GameObject* look :
       {lockState, openedRewardState, openedNotRewardState, completedState, assetLoadingState})
    look->SetActive(false);
  isForReward = false;
  isLoading = false;
  isCompleted = false;
  canvasGroup().blocksRaycasts = true;
}

void LargeLevelItemUI::RefreshIcons() {
  if (levelsIcons.empty()) return;
  const std::shared_ptr<Texture> icon = LargeLevelData->GetIconInGallery();
  for (RawImage* slot : levelsIcons) slot->texture = icon;
}

void LargeLevelItemUI::OnTap() {
  if (isCompleted) {
    OnCompletedImageCalled.Raise(LargeLevelData->GetCompletedIcon());
    return;
  }
  if (!isForReward) {
    StartLevel();
    return;
  }
  // Refused while another request loads: the item stays as it is.
  if (_vantorService->RequestReward(VantorReward::LARGE_LEVEL_IN_GALLERY,
                                    [this](bool rewarded) { OnReward(rewarded); }))
    SetLoadingLook();
}

void LargeLevelItemUI::OnReward(bool rewarded) {
  if (rewarded) {
    LargeLevelData->SetLevelUnlocked();
    StartLevel();
  }
  SetDefaultLook();
  assetLoadingState->SetActive(false);
}

void LargeLevelItemUI::StartLevel() {
  if (oneOfTheseInstancesStarted) return;
  oneOfTheseInstancesStarted = true;
  assetLoadingState->SetActive(true);
  _gameStateService->ChangeLevelMode(LevelMode::large);
  assert(_mainLevelService->CurrentLevelService != nullptr && "the large mode has no level service");
  _mainLevelService->CurrentLevelService->LoadLevelNow(LargeLevelData->ID, [this] {
    OnLevelEntered.Raise();
    assetLoadingState->SetActive(false);
  });
}

void LargeLevelItemUI::ResetLoading() {
  _vantorService->StopLoadingRewarded();
  SetDefaultLook();
}

void LargeLevelItemUI::SetLoadingLook() {
  isLoading = true;
  ShowLoadingLook(*this, loadingStateObjects);
}

void LargeLevelItemUI::SetDefaultLook() {
  isLoading = false;
  ShowDefaultLook(*this, loadingStateObjects);
}

}  // namespace pb
