#pragma once
#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/component.h"

namespace pb {

class Animation;

// Lets the pencil's animation run only while the finger is held.
class PencilColoringBehaviour : public Component {
 public:
  static constexpr const char* ColoringStateName = "coloring";

  PencilColoringBehaviour(Animation& animatorRef, std::shared_ptr<const AnimationClip> clip)
      : coloringClip(std::move(clip)), animator(animatorRef) {}

  void OnHolding();
  void OnFingerUp();

  std::shared_ptr<const AnimationClip> coloringClip;
  Animation& animator;
};

}  // namespace pb
