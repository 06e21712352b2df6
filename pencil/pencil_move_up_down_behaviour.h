#pragma once
// A lift for pencils posed by animation events: each event glides the object's own local position to
// the lowered or the lifted point. The events' text argument is not read.
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class PencilMoveUpDownBehaviour : public Component {
 public:
  PencilMoveUpDownBehaviour(Vec3 whenHoldPosition, Vec3 whenNotHoldPosition)
      : whenHold(whenHoldPosition), whenNotHold(whenNotHoldPosition) {}

  // Each call replaces the glide of the one before.
  void OnHolding(std::string_view parameter);
  void OnFingerUp(std::string_view parameter);

  Vec3 whenHold;
  Vec3 whenNotHold;

 private:
  void GlideTo(Vec3 target, float factor);
  Routine Glide(Vec3 target, float factor);
};

}  // namespace pb
