/*
 * Announces a colouring variant through the game state service, either at once or after a rewarded
 * advertisement. Both ways end in OnReward, which raises the event only on success and then leaves
 * the loading state.
 */
#include "ui/choose_coloring_variant_button.h"

#include "app/game_state_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "services/vantor_service.h"

namespace pb {

void ChooseColoringVariantButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &ChooseColoringVariantButton::Construct);
}

void ChooseColoringVariantButton::Construct(GameStateService& gameStateService,
                                            VantorService& vantorService) {
  _gameStateService = &gameStateService;
  _vantorService = &vantorService;
}

// The base call comes first because it connects the platform button to OnClicked.
void ChooseColoringVariantButton::OnAwake() {
  ButtonController::OnAwake();
  _clicks += OnClicked.Subscribe([this] { OnClick(); });
}

void ChooseColoringVariantButton::OnClick() {
  if (!ForReward) {
    // Choosing a free variant ends a rewarded load that may still be under way, then takes the
    // same path as an earned reward.
    _vantorService->StopLoadingRewarded();
    OnReward(true);
    return;
  }
  // A refused request (another one is loading) leaves the button as it is.
  if (_vantorService->RequestReward(VantorReward::AUTO_COLORING, [this](bool result) { OnReward(result); }))
    SetLoadingState(true);
}

void ChooseColoringVariantButton::OnReward(bool result) {
  if (result) _gameStateService->OnColoringVariantChanged.Raise(ColoringVariant);
  // Runs on failure too, so the button returns to its normal look and can be pressed again.
  SetLoadingState(false);
}

void ChooseColoringVariantButton::SetLoadingState(bool loading) {
  _loading = loading;
  for (GameObject* object : onStateObjects) object->SetActive(!loading);
  // The off objects stay hidden in both states; only the on objects and the loading objects swap.
  for (GameObject* object : offStateObjects) object->SetActive(false);
  for (GameObject* object : loadingStateObjects) object->SetActive(loading);
}

}  // namespace pb
