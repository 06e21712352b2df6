/*
 * Switches its own object on and off from events. Choosing automatic colouring shows it; another
 * variant, the data reset between levels or the start of a border path hides it. Construct must
 * have set both services before OnCreate subscribes.
 */
#include "ui/auto_mode_image_ui_controller.h"

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"

namespace pb {

void AutoModeImageUIController::Inject(Container& container) {
  container.Construct(*this, &AutoModeImageUIController::Construct);
}

void AutoModeImageUIController::Construct(GameStateService& gameStateService, ClassicLevelService& classic) {
  _gameStateService = &gameStateService;
  classicLevelService = &classic;
}

void AutoModeImageUIController::OnCreate() {
  // Subscriptions are made once at creation and not dropped on deactivation, so the hidden marker
  // can still be shown again.
  _subscriptions += _gameStateService->OnColoringVariantChanged.Subscribe([this](ColoringVariants variant) {
    gameObject().SetActive(variant == ColoringVariants::autoColoring);
  });
  _subscriptions +=
      classicLevelService->OnResetDataBetweenLevels.Subscribe([this] { gameObject().SetActive(false); });
  _subscriptions += classicLevelService->OnStartPath.Subscribe([this](BasePathItem& path) {
    if (path.IsBorder()) gameObject().SetActive(false);
  });
  // The marker starts hidden; the current variant is not read here.
  gameObject().SetActive(false);
}

}  // namespace pb
