#include "pencil/free_plus_auto_pencil_controller.h"

#include <cassert>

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
}

void FreePlusAutoPencilController::OnCreate() {
  _subscriptions += _gameStateService->OnColoringVariantChanged.Subscribe(
      [this](ColoringVariants variant) { OnColoringVariantChanged(variant); });
}

void FreePlusAutoPencilController::Init(GameplayComponents& gameplayComponents) {
  assert(_freePencilController && _wrongLinePencilController &&
         "the free-plus-auto controller has no variant controllers");
  SelectFree();
  _freePencilController->Init(gameplayComponents);
  _wrongLinePencilController->Init(gameplayComponents);
  // The hold button is part of the interface, which is built after the rig.
  _holdButtonController = engine().activeScene().FindComponent<HoldButtonController>(true);
  if (!_holdButtonController)
    LogError("free-plus-auto mode: no hold button; the automatic variant colours no area");
}

void FreePlusAutoPencilController::SubscribeOnLevelEvents(ILevelService& levelService) {
  _freePencilController->SubscribeOnLevelEvents(levelService);
  _wrongLinePencilController->SubscribeOnLevelEvents(levelService);
  _subscriptions += levelService.OnLevelStarted.Subscribe([this] { SelectFree(); });
}

void FreePlusAutoPencilController::SetCurrentLevelService(ILevelService& levelService) {
  BasePencilController::SetCurrentLevelService(levelService);
  _freePencilController->SetCurrentLevelService(levelService);
  _wrongLinePencilController->SetCurrentLevelService(levelService);
}

void FreePlusAutoPencilController::SelectFree() {
  currentPencilController = _freePencilController;
  ColoringVariant = ColoringVariants::free;
}

void FreePlusAutoPencilController::OnColoringVariantChanged(ColoringVariants variant) {
  currentPencilController = variant == ColoringVariants::free
                                ? static_cast<BasePencilController*>(_freePencilController)
                                : _wrongLinePencilController;
  ColoringVariant = variant;
}

BasePencilController& FreePlusAutoPencilController::Current() const {
  assert(currentPencilController && "the free-plus-auto controller is used before Init");
  return *currentPencilController;
}

void FreePlusAutoPencilController::OnHolding(BasePathItem& pathItem) {
  const bool holdButtonHeld = _holdButtonController && _holdButtonController->IsHoldingNow();
  if (ColoringVariant != ColoringVariants::autoColoring || pathItem.IsBorder() || holdButtonHeld)
    Current().OnHolding(pathItem);
}

void FreePlusAutoPencilController::MoveInFirstPoint(BasePathItem& pathItem) {
  Current().MoveInFirstPoint(pathItem);
}

void FreePlusAutoPencilController::OnFingerUp() { Current().OnFingerUp(); }

bool FreePlusAutoPencilController::IsPathFinished(BasePathItem& pathItem) {
  return Current().IsPathFinished(pathItem);
}

void FreePlusAutoPencilController::OnSegmentFinished(BasePathItem& pathItem) {
  Current().OnSegmentFinished(pathItem);
}

void FreePlusAutoPencilController::StepWonFeedback(BasePathItem& pathItem) {
  Current().StepWonFeedback(pathItem);
}

void FreePlusAutoPencilController::OnColoringStarted(BasePathItem& pathItem) {
  Current().OnColoringStarted(pathItem);
}

}  // namespace pb
