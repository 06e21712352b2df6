#include "pencil/main_pencil_transitions_controller.h"

#include <algorithm>

#include "content/camera_constants.h"
#include "platform/game_object.h"

namespace pb {

namespace {
// The glide ends by snapping onto its target from this close.
constexpr float kSnapDistance = 0.05f;
}  // namespace

void MainPencilTransitionsController::OnCreate() {
  // One unit beyond the right edge of the default framing, well below its centre.
  posOutOfScreen = {_screenAspect * CameraConstants::orthographicSize + 1, -14, 0};
}

void MainPencilTransitionsController::MoveTo(Vec3 target, float factor, bool immediately) {
  StopAllRoutines();
  if (immediately) {
    gameObject().transform().localPosition = target;
    return;
  }
  _inTransition = true;
  StartRoutine(Glide(target, std::clamp(factor, 0.0f, 1.0f)));
}

Routine MainPencilTransitionsController::Glide(Vec3 target, float factor) {
  Transform& rig = gameObject().transform();
  while (Distance(target, rig.localPosition) > kSnapDistance) {
    rig.localPosition = Lerp(rig.localPosition, target, factor);
    co_await NextFrame{};
  }
  rig.localPosition = target;
  _inTransition = false;
}

}  // namespace pb
