#include "pencil/rotate_in_moving_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/game_object.h"

namespace pb {

namespace {
constexpr float kDirectionFollow = 0.07f;  // share of the way to the new direction per move
constexpr float kTimeFollow = 0.5f;        // share of the way to the new sample time per move

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The zero vector stays zero.
Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length > 1e-5f ? v * (1 / length) : Vec2{};
}

// How far `dir` lies from `axis`, mapped to a sample time: 0 along the axis, 0.5 for no motion.
float SampleTimeFor(Vec2 axis, Vec2 dir) { return std::clamp(Length(axis - dir) * 0.5f, 0.0f, 1.0f); }

[[maybe_unused]] bool BindsEveryTrack(const AnimationClip& clip, const PropertyBindings& bindings) {
  return std::all_of(clip.tracks().begin(), clip.tracks().end(),
                     [&bindings](const AnimationClip::Track& track) { return bindings.Has(track.property); });
}
}  // namespace

RotateInMovingController::RotateInMovingController(AnimationClip horizontalClip, GameObject& horizontalObject,
                                                   AnimationClip verticalClip, GameObject& verticalObject)
    : horizontalRotateClip(std::move(horizontalClip)), verticalRotateClip(std::move(verticalClip)) {
  BindTransform(_horizontalRotateObject, horizontalObject.transform());
  BindTransform(_verticalRotateObject, verticalObject.transform());
  assert(BindsEveryTrack(horizontalRotateClip, _horizontalRotateObject) &&
         BindsEveryTrack(verticalRotateClip, _verticalRotateObject) &&
         "a tilt clip sets a property that is not its object's transform");
}

void RotateInMovingController::RotateWhileHolding(Vec2 diff) {
  resetState = false;
  Rotate(diff);
}

void RotateInMovingController::Update() {
  if (resetState) Rotate({});
}

void RotateInMovingController::Rotate(Vec2 diff) {
  dir = dir + (Normalized(diff) - dir) * kDirectionFollow;
  const Transform& own = gameObject().transform();
  const Vec3 up = pb::Rotate(own.Rotation(), {0, 1, 0});
  const Vec3 right = pb::Rotate(own.Rotation(), {1, 0, 0});
  const float h = SampleTimeFor({-up.x, -up.y}, dir);
  const float v = SampleTimeFor({right.x, right.y}, dir);
  horizontalTime += (h - horizontalTime) * kTimeFollow;
  verticalTime += (v - verticalTime) * kTimeFollow;
  horizontalRotateClip.Sample(_horizontalRotateObject, horizontalTime);
  verticalRotateClip.Sample(_verticalRotateObject, verticalTime);
}

}  // namespace pb
