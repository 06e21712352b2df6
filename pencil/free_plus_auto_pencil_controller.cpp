/*
 * Switches between the free and the wrong-line controller by colouring variant, not by path. Init
 * and each level start select the free one, and OnColoringVariantChanged may then pick the other.
 * currentPencilController and ColoringVariant are written together, so OnHolding can decide from
 * the variant alone. SetVariantControllers must come before Init, and the game state service must
 * be injected before OnCreate, which subscribes to it.
 */
#include "pencil/free_plus_auto_pencil_controller.h"

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "levels/i_level_service.h"
#include "pencil/free_pencil_controller.h"
#include "pencil/hold_button_controller.h"
#include "pencil/wrong_line_pencil_controller.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/scene.h"

namespace pb {

void FreePlusAutoPencilController::SetVariantControllers(
    FreePencilController& freePencilController, WrongLinePencilController& wrongLinePencilController) {
  _freePencilController = &freePencilController;
  _wrongLinePencilController = &wrongLinePencilController;
  SetChildren(freePencilController, wrongLinePencilController);
}

void FreePlusAutoPencilController::OnCreate() {
  _subscriptions += _gameStateService->OnColoringVariantChanged.Subscribe(
      [this](ColoringVariants variant) { OnColoringVariantChanged(variant); });
}

void FreePlusAutoPencilController::Init(GameplayComponents& gameplayComponents) {
  // Selected ahead of the base class's Init, so currentPencilController already points to a child
  // by then.
  SelectFree();
  SwitchingPencilController::Init(gameplayComponents);
  // The hold button is part of the interface, which is built after the rig.
  _holdButtonController = engine().activeScene().FindComponent<HoldButtonController>(true);
  if (!_holdButtonController)
    LogError("free-plus-auto mode: no hold button; the automatic variant colours no area");
}

void FreePlusAutoPencilController::SubscribeOnLevelEvents(ILevelService& levelService) {
  SwitchingPencilController::SubscribeOnLevelEvents(levelService);
  // A new level begins in the free variant even if the last one ended in the automatic one.
  _subscriptions += levelService.OnLevelStarted.Subscribe([this] { SelectFree(); });
}

void FreePlusAutoPencilController::SelectFree() {
  currentPencilController = _freePencilController;
  ColoringVariant = ColoringVariants::free;
}

void FreePlusAutoPencilController::OnColoringVariantChanged(ColoringVariants variant) {
  // Any variant other than free selects the wrong-line controller.
  currentPencilController = variant == ColoringVariants::free
                                ? static_cast<BasePencilController*>(_freePencilController)
                                : _wrongLinePencilController;
  ColoringVariant = variant;
}

void FreePlusAutoPencilController::OnHolding(BasePathItem& pathItem) {
  const bool holdButtonHeld = _holdButtonController && _holdButtonController->IsHoldingNow();
  // In the automatic variant a colouring path advances only while the button is held; a finger
  // elsewhere is ignored. Border paths pass regardless of the button, and without a button the
  // hold counts as not pressed.
  if (ColoringVariant != ColoringVariants::autoColoring || pathItem.IsBorder() || holdButtonHeld)
    SwitchingPencilController::OnHolding(pathItem);
}

}  // namespace pb
