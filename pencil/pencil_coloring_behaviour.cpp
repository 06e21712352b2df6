/*
 * Runs or halts the pencil's animation purely through its playback speed.
 */
#include "pencil/pencil_coloring_behaviour.h"

#include "platform/animation/animation.h"

namespace pb {

void PencilColoringBehaviour::OnHolding() { animator.speed = 1; }

void PencilColoringBehaviour::OnFingerUp() { animator.speed = 0; }

}  // namespace pb
