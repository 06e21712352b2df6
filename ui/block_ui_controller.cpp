/*
 * Enables a covering image when either level service announces the coming end of a level, and
 * disables it when either one starts a level. There is no count of requests: a single start lifts
 * the block, whichever service raised it.
 */
#include "ui/block_ui_controller.h"

#include <cassert>

#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/ui/ui_graphic.h"

namespace pb {

void BlockUiController::Inject(Container& container) {
  container.Construct(*this, &BlockUiController::Construct);
}

void BlockUiController::Construct(ClassicLevelService& classic, LargeLevelsService& large) {
  classicLevelService = &classic;
  largeLevelsService = &large;
}

void BlockUiController::OnCreate() {
  assert(blockImage != nullptr && "the blocker needs its image");
  // The casts give the list one element type, so the same two subscriptions serve both services.
  for (ILevelService* service :
       {static_cast<ILevelService*>(classicLevelService), static_cast<ILevelService*>(largeLevelsService)}) {
    _subscriptions += service->PreLevelFinished.Subscribe([this] { ShowBlock(); });
    _subscriptions += service->OnLevelStarted.Subscribe([this] { HideBlock(); });
  }
}

void BlockUiController::ShowBlock() {
  // The assert in OnCreate may be compiled out; without an image the call then does nothing.
  if (blockImage != nullptr) blockImage->SetEnabled(true);
}

void BlockUiController::HideBlock() {
  if (blockImage != nullptr) blockImage->SetEnabled(false);
}

}  // namespace pb
