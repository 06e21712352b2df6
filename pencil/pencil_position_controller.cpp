#include "pencil/pencil_position_controller.h"

#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"

namespace pb {

void PencilPositionController::Inject(Container& container) {
  container.Construct(*this, &PencilPositionController::Construct);
}

void PencilPositionController::Construct(ClassicLevelService& classicLevelService,
                                         LargeLevelsService& largeLevelsService) {
  // Both modes' path starts reach the pencil, so it follows the path of whichever mode is played.
  for (ILevelService* service : {static_cast<ILevelService*>(&classicLevelService),
                                 static_cast<ILevelService*>(&largeLevelsService)}) {
    _subscriptions += service->OnStartPath.Subscribe([this](BasePathItem& path) { OnPathStarted(path); });
    // The level's paths are about to go.
    _subscriptions += service->OnResetDataBetweenLevels.Subscribe([this] { _pathItem = nullptr; });
  }
}

void PencilPositionController::OnPathStarted(BasePathItem& path) {
  _pathItem = &path;
  animSegmentTime = 0;
}

void PencilPositionController::MoveByPath() {
  if (!_pathItem) return;
  animSegmentTime += engine().time().fixedDeltaTime * _pathItem->Speed();
  CurrentSegmentTime = _pathItem->SampleProgress(animSegmentTime);
  _pathItem->Move(CurrentSegmentTime);
}

}  // namespace pb
