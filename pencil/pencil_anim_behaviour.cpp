/*
 * Finds the colouring clip by its base clip's name; the pointer returned is borrowed from this
 * component's override list.
 */
#include "pencil/pencil_anim_behaviour.h"

#include <string_view>

#include "platform/animation/animation.h"

namespace pb {

const AnimationClip* PencilAnimBehaviour::GetColoringClip() const {
  for (const auto& [base, replacement] : _animatorOverrideController.overrides)
    if (base && base->name() == std::string_view(ColoringStateName)) return replacement.get();
  return nullptr;
}

}  // namespace pb
