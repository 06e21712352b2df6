#pragma once
// Gives the pencil's clip player the pencil's own clips when it is made, and answers which clip plays
// as the pencil colours.
#include "pencil/animator_override_controller.h"
#include "platform/component.h"

namespace pb {

class Animation;

class PencilAnimBehaviour : public Component {
 public:
  static constexpr const char* ColoringStateName = "coloring";

  PencilAnimBehaviour(Animation& animator, AnimatorOverrideController animatorOverrideController)
      : _animator(animator), _animatorOverrideController(std::move(animatorOverrideController)) {}

  void OnCreate() override { _animatorOverrideController.ApplyTo(_animator); }

  // The override clip of the first pair whose base clip is "coloring"; null when there is none.
  const AnimationClip* GetColoringClip() const;

 private:
  Animation& _animator;
  AnimatorOverrideController _animatorOverrideController;
};

}  // namespace pb
