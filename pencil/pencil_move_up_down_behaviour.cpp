/*
 * Answers hold and release events by gliding the object towards one of two points, faster down
 * than up.
 */
#include "pencil/pencil_move_up_down_behaviour.h"

#include "platform/game_object.h"

namespace pb {

namespace {
constexpr float kLoweringFactor = 0.4f;
constexpr float kLiftingFactor = 0.2f;
constexpr float kSnapDistance = 0.1f;
}  // namespace

void PencilMoveUpDownBehaviour::OnHolding(std::string_view /*parameter*/) {
  GlideTo(whenHold, kLoweringFactor);
}

void PencilMoveUpDownBehaviour::OnFingerUp(std::string_view /*parameter*/) {
  GlideTo(whenNotHold, kLiftingFactor);
}

void PencilMoveUpDownBehaviour::GlideTo(Vec3 target, float factor) {
  // Two glides running at once would pull the object towards both points.
  StopAllRoutines();
  StartRoutine(Glide(target, factor));
}

Routine PencilMoveUpDownBehaviour::Glide(Vec3 target, float factor) {
  Transform& own = gameObject().transform();
  // Lowering from 0.5 away leaves 0.3, 0.18, 0.108, then 0.065, which ends the loop.
  while (Distance(own.localPosition, target) > kSnapDistance) {
    own.localPosition = Lerp(own.localPosition, target, factor);
    co_await NextFrame{};
  }
  own.localPosition = target;
}

}  // namespace pb
