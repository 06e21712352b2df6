#include "pencil/main_pencil_transitions_controller.h"

#include <algorithm>

#include "platform/game_object.h"

namespace pb {

namespace {
// The orthographic size the off-screen point is measured at.
constexpr float kCameraSize = 12;
}  // namespace

void MainPencilTransitionsController::OnCreate() {
  posOutOfScreen = {_screenAspect * kCameraSize + 1, -14, 0};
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
  while (Distance(target, rig.localPosition) > 0.05f) {
    rig.localPosition = Lerp(rig.localPosition, target, factor);
    co_await NextFrame{};
  }
  rig.localPosition = target;
  _inTransition = false;
}

}  // namespace pb
