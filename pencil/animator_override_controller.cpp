/*
 * Adds each pair's override clip to a player under the base clip's name, keeping the override's
 * tracks and wrap mode; pairs with a null side are skipped.
 */
#include "pencil/animator_override_controller.h"

#include "platform/animation/animation.h"

namespace pb {

void AnimatorOverrideController::ApplyTo(Animation& animator) const {
  for (const auto& [base, replacement] : overrides) {
    if (!base || !replacement) continue;
    AnimationClip renamed(base->name(), replacement->wrapMode());
    for (const AnimationClip::Track& track : replacement->tracks())
      renamed.SetCurve(track.property, track.curve);
    animator.AddClip(std::move(renamed));
  }
}

}  // namespace pb
