/*
 * Passes a pencil controller's calls on to two child controllers. Setup calls go to both children,
 * first then second, while drawing calls go to the one that currentPencilController points to. The
 * expected order is SetChildren, then Init, then a choice of the current controller, then drawing.
 */
#include "pencil/switching_pencil_controller.h"

#include <cassert>

namespace pb {

void SwitchingPencilController::SetChildren(BasePencilController& first, BasePencilController& second) {
  _first = &first;
  _second = &second;
}

void SwitchingPencilController::Init(GameplayComponents& gameplayComponents) {
  assert(_first && _second && "a switching pencil controller has no controllers to switch between");
  _first->Init(gameplayComponents);
  _second->Init(gameplayComponents);
}

void SwitchingPencilController::SubscribeOnLevelEvents(ILevelService& levelService) {
  _first->SubscribeOnLevelEvents(levelService);
  _second->SubscribeOnLevelEvents(levelService);
}

void SwitchingPencilController::SetCurrentLevelService(ILevelService& levelService) {
  // The base keeps the service as well, so this controller has its own level service besides the
  // ones handed to its children.
  BasePencilController::SetCurrentLevelService(levelService);
  _first->SetCurrentLevelService(levelService);
  _second->SetCurrentLevelService(levelService);
}

// Nothing in this class assigns currentPencilController, so a derived mode has to set it before a
// drawing call arrives; it starts as null.
BasePencilController& SwitchingPencilController::Current() const {
  assert(currentPencilController && "a switching pencil controller is used before Init");
  return *currentPencilController;
}

void SwitchingPencilController::MoveInFirstPoint(BasePathItem& pathItem) {
  Current().MoveInFirstPoint(pathItem);
}

void SwitchingPencilController::OnHolding(BasePathItem& pathItem) { Current().OnHolding(pathItem); }

void SwitchingPencilController::OnFingerUp() { Current().OnFingerUp(); }

bool SwitchingPencilController::IsPathFinished(BasePathItem& pathItem) {
  return Current().IsPathFinished(pathItem);
}

void SwitchingPencilController::OnSegmentFinished(BasePathItem& pathItem) {
  Current().OnSegmentFinished(pathItem);
}

void SwitchingPencilController::StepWonFeedback(BasePathItem& pathItem) {
  Current().StepWonFeedback(pathItem);
}

void SwitchingPencilController::OnColoringStarted(BasePathItem& pathItem) {
  Current().OnColoringStarted(pathItem);
}

}  // namespace pb
