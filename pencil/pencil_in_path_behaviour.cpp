/*
 * Turns a path's time into the pencil object's local pose. Each time event samples nine curves,
 * three each for position, rotation and scale, and overwrites the whole transform.
 */
#include "pencil/pencil_in_path_behaviour.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

#include "content/base_path_item.h"
#include "platform/game_object.h"

namespace pb {

namespace {
Vec3 Evaluate(const std::vector<AnimationCurve>& curves, float time) {
  return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
}

Quaternion AboutAxis(Vec3 axis, float degrees) {
  // Quaternions take the half angle, hence 360 and not 180: 90 degrees gives pi/4, with sine and
  // cosine about 0.707. The axis must have unit length.
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  const float sine = std::sin(half);
  return {axis.x * sine, axis.y * sine, axis.z * sine, std::cos(half)};
}

// Turns about z first, then about x, then about y.
Quaternion FromEuler(Vec3 degrees) {
  // In a quaternion product the rightmost factor acts first.
  return AboutAxis({0, 1, 0}, degrees.y) * AboutAxis({1, 0, 0}, degrees.x) * AboutAxis({0, 0, 1}, degrees.z);
}
}  // namespace

PencilInPathBehaviour::PencilInPathBehaviour(std::vector<AnimationCurve> position,
                                             std::vector<AnimationCurve> rotation,
                                             std::vector<AnimationCurve> scale)
    : positionCurves(std::move(position)),
      rotationCurves(std::move(rotation)),
      scaleCurves(std::move(scale)) {
  // Evaluate reads indices 0 to 2 unchecked; curves beyond the third are ignored. The members are
  // tested because the parameters have been moved from.
  assert(positionCurves.size() >= 3 && rotationCurves.size() >= 3 && scaleCurves.size() >= 3 &&
         "the pencil's pose needs a curve for each of x, y and z");
}

void PencilInPathBehaviour::OnNewPathStarted(BasePathItem& path) {
  // Assigning over the old subscription is what ends the former path's hold on the pose.
  _pathTime = path.OnTimeChanged.Subscribe([this](float time) { OnTimeChanged(time); });
}

void PencilInPathBehaviour::OnTimeChanged(float time) {
  Transform& own = gameObject().transform();
  own.localPosition = Evaluate(positionCurves, time);
  own.localRotation = FromEuler(Evaluate(rotationCurves, time));
  own.localScale = Evaluate(scaleCurves, time);
}

}  // namespace pb
