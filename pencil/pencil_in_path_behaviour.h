#pragma once
// Poses the pencil object from curves over the path's progress: once a path has started, every change
// of its time sets the object's local position, rotation and scale.
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class BasePathItem;

class PencilInPathBehaviour : public Component {
 public:
  // At least three curves in each list, for x, y and z; rotations are Euler angles in degrees, applied
  // about z, then x, then y.
  PencilInPathBehaviour(std::vector<AnimationCurve> positionCurves,
                        std::vector<AnimationCurve> rotationCurves, std::vector<AnimationCurve> scaleCurves);

  // Follows this path's time from now on, and no earlier path's.
  void OnNewPathStarted(BasePathItem& path);
  void OnTimeChanged(float time);

 private:
  std::vector<AnimationCurve> positionCurves;
  std::vector<AnimationCurve> rotationCurves;
  std::vector<AnimationCurve> scaleCurves;
  Subscription _pathTime;
};

}  // namespace pb
