/*
 * Chooses which of two controllers currentPencilController points to. It starts as the basic one
 * and is set anew at each OnStartPath: border paths take the basic controller, other paths the
 * free one. SetPathControllers must come before Init, which copies a pointer stored there.
 */
#include "pencil/classic_line_plus_free.h"

#include "content/base_path_item.h"
#include "levels/i_level_service.h"
#include "pencil/free_pencil_controller.h"

namespace pb {

void ClassicLinePlusFree::SetPathControllers(FreePencilController& freePencilController,
                                             BasePencilController& basePencilController) {
  _freePencilController = &freePencilController;
  _basePencilController = &basePencilController;
  SetChildren(basePencilController, freePencilController);
}

void ClassicLinePlusFree::Init(GameplayComponents& gameplayComponents) {
  SwitchingPencilController::Init(gameplayComponents);
  currentPencilController = _basePencilController;
}

void ClassicLinePlusFree::SubscribeOnLevelEvents(ILevelService& levelService) {
  SwitchingPencilController::SubscribeOnLevelEvents(levelService);
  // Added after the base class's own subscriptions; until the first path starts, the choice made
  // in Init stands.
  _subscriptions += levelService.OnStartPath.Subscribe([this](BasePathItem& path) {
    currentPencilController =
        path.IsBorder() ? _basePencilController : static_cast<BasePencilController*>(_freePencilController);
  });
}

}  // namespace pb
