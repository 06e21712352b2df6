/*
 * Asks for a colouring variant and runs the caller's callback once there is one.
 * ShowColoringVariants stores the callback and shows the free or the rewarded group; the answer
 * comes back through the game state service's event, not directly from a button. _variantChosen
 * lets later requests on the same level skip the question until a reset or a first colour segment
 * clears it.
 */
#include "ui/coloring_variants_ui.h"

#include <utility>

#include "app/game_state_service.h"
#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/preferences_store.h"
#include "ui/base_window_controller.h"

namespace pb {

void ColoringVariantsUI::Inject(Container& container) {
  container.Construct(*this, &ColoringVariantsUI::Construct);
}

void ColoringVariantsUI::Construct(RemoteConfigsService& remoteConfigsService, ClassicLevelService& classic,
                                   GameStateService& gameStateService, PreferencesStore& preferences) {
  _remoteConfigsService = &remoteConfigsService;
  classicLevelService = &classic;
  _gameStateService = &gameStateService;
  _preferences = &preferences;
}

void ColoringVariantsUI::OnCreate() {
  // Read once at creation, so a later configuration change has no effect on this object.
  forReward = _remoteConfigsService->ColoringAutoModeForReward();
  _subscriptions +=
      classicLevelService->OnResetDataBetweenLevels.Subscribe([this] { _variantChosen = false; });
  _subscriptions += classicLevelService->OnShowColorButtons.Subscribe([this] {
    const LevelData* level = classicLevelService->LevelData();
    const BasePathItem* path = level != nullptr ? level->GetCurrentPath() : nullptr;
    // A first colour segment asks afresh. The flag must be cleared before ShowColoringVariants
    // runs for the same request, or the earlier answer would be reused.
    if (path != nullptr && path->isFirstColorSegment) _variantChosen = false;
  });
  _subscriptions += _gameStateService->OnColoringVariantChanged.Subscribe(
      [this](ColoringVariants variant) { OnVariantChosen(variant); });
}

// A key that was never stored reads as 0, so a new player counts as not having chosen the
// automatic variant.
bool ColoringVariantsUI::AutoModeWasChosen() const { return _preferences->GetInt(AutoModeChosenKey, 0) != 0; }

void ColoringVariantsUI::SetAutoModeWasChosen(bool value) {
  _preferences->SetInt(AutoModeChosenKey, value ? 1 : 0);
}

void ColoringVariantsUI::ShowColoringVariants(std::function<void()> callback) {
  // Stored even when it is called at once below; each request replaces the previous callback.
  chooseVariantCallback = std::move(callback);
  if (_variantChosen) {
    if (chooseVariantCallback) chooseVariantCallback();
    return;
  }
  // All three conditions must hold. If the automatic variant is chosen on level 3,
  // levelWasGetAutoByReward becomes 3: asking again on level 3 shows the free group, while level 4
  // shows the rewarded one if the configuration asks for rewards.
  const bool rewardNeeded =
      forReward && classicLevelService->LevelShowNumber() != levelWasGetAutoByReward && AutoModeWasChosen();
  if (rewardNeeded) {
    if (buttonsNoReward != nullptr) buttonsNoReward->Hide();
    if (buttonsReward != nullptr) buttonsReward->Show();
  } else {
    if (buttonsNoReward != nullptr) buttonsNoReward->Show();
    if (buttonsReward != nullptr) buttonsReward->Hide();
  }
}

void ColoringVariantsUI::OnVariantChosen(ColoringVariants variant) {
  // Set before the callback runs, so a new request made from inside it already finds the variant
  // chosen.
  _variantChosen = true;
  if (variant == ColoringVariants::autoColoring) {
    SetAutoModeWasChosen(true);
    // Remembers the level for a free choice as well as for a rewarded one, so the same level does
    // not charge for the automatic variant again.
    levelWasGetAutoByReward = classicLevelService->LevelShowNumber();
  }
  if (buttonsNoReward != nullptr) buttonsNoReward->Hide();
  if (buttonsReward != nullptr) buttonsReward->Hide();
  // The event can arrive before any request has stored a callback, hence the check.
  if (chooseVariantCallback) chooseVariantCallback();
}

}  // namespace pb
