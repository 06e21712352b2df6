#include "pencil/classic_line_plus_free.h"

#include <cassert>

#include "content/base_path_item.h"
#include "levels/i_level_service.h"
#include "pencil/free_pencil_controller.h"

namespace pb {

void ClassicLinePlusFree::SetPathControllers(FreePencilController& freePencilController,
                                             BasePencilController& basePencilController) {
  _freePencilController = &freePencilController;
  _basePencilController = &basePencilController;
}

void ClassicLinePlusFree::Init(GameplayComponents& gameplayComponents) {
  assert(_freePencilController && _basePencilController &&
         "the classic-line-plus-free controller has no path controllers");
  _basePencilController->Init(gameplayComponents);
  _freePencilController->Init(gameplayComponents);
  currentPencilController = _basePencilController;
}

void ClassicLinePlusFree::SubscribeOnLevelEvents(ILevelService& levelService) {
  _basePencilController->SubscribeOnLevelEvents(levelService);
  _freePencilController->SubscribeOnLevelEvents(levelService);
  _subscriptions += levelService.OnStartPath.Subscribe([this](BasePathItem& path) {
    currentPencilController =
        path.IsBorder() ? _basePencilController : static_cast<BasePencilController*>(_freePencilController);
  });
}

void ClassicLinePlusFree::SetCurrentLevelService(ILevelService& levelService) {
  BasePencilController::SetCurrentLevelService(levelService);
  _basePencilController->SetCurrentLevelService(levelService);
  _freePencilController->SetCurrentLevelService(levelService);
}

BasePencilController& ClassicLinePlusFree::Current() const {
  assert(currentPencilController && "the classic-line-plus-free controller is used before Init");
  return *currentPencilController;
}

void ClassicLinePlusFree::MoveInFirstPoint(BasePathItem& pathItem) { Current().MoveInFirstPoint(pathItem); }

void ClassicLinePlusFree::OnHolding(BasePathItem& pathItem) { Current().OnHolding(pathItem); }

void ClassicLinePlusFree::OnFingerUp() { Current().OnFingerUp(); }

bool ClassicLinePlusFree::IsPathFinished(BasePathItem& pathItem) {
  return Current().IsPathFinished(pathItem);
}

void ClassicLinePlusFree::OnSegmentFinished(BasePathItem& pathItem) { Current().OnSegmentFinished(pathItem); }

void ClassicLinePlusFree::StepWonFeedback(BasePathItem& pathItem) { Current().StepWonFeedback(pathItem); }

void ClassicLinePlusFree::OnColoringStarted(BasePathItem& pathItem) { Current().OnColoringStarted(pathItem); }

}  // namespace pb
