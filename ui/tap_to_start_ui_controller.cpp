/*
 * Decides once in Start whether the hint stays, then polls the pointer every frame and destroys
 * the object when it is down. Both services arrive together through Construct.
 */
#include "ui/tap_to_start_ui_controller.h"

#include <cassert>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace pb {

void TapToStartUIController::Inject(Container& container) {
  container.Construct(*this, &TapToStartUIController::Construct);
}

void TapToStartUIController::Construct(ClassicLevelService& levelService,
                                       RemoteConfigsService& remoteConfigsService) {
  classicLevelService = &levelService;
  _configsService = &remoteConfigsService;
}

void TapToStartUIController::Start() {
  assert(classicLevelService != nullptr && "the tap-to-start hint is made without the container");
  // Where asserts are compiled out, a hint without services ends up destroyed. The null test must
  // stay first, because it keeps the two calls after it from running on null pointers.
  const bool firstLevelWithBorders = classicLevelService != nullptr &&
                                     classicLevelService->LevelShowNumber() == 1 &&
                                     _configsService->IsBorderInclude();
  if (!firstLevelWithBorders) engine().Destroy(gameObject());
}

void TapToStartUIController::Update() {
  if (engine().pointer().IsDown()) engine().Destroy(gameObject());
}

}  // namespace pb
